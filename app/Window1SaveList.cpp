/*
 * Exports the fret table as one HTML page. After checking that the list has rows, it asks for a
 * save location and opens a text stream. It then builds the page from the three input labels with
 * their typed values, the seven headings and every cell, escaping typed and cell text. Each path
 * that returns gives true; failures are reported by message box, or by exception when the HTML
 * file type is missing.
 */
#include <cctype>
#include <string>

#include "app/FileTypes1.h"
#include "app/Window1.h"
#include "framework/files/TextOutputStream.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/SaveDialog.h"

namespace {

// Typed text and cells go into markup: "<", ">" and "&" must not become tags
// or entities of the page.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The system's reason for a refusal, told beneath the design's own words.
std::string asSentence(std::string reason) {
    // Example: "permission denied" becomes "Permission denied."; an empty reason gives ".".
    if (!reason.empty())
        reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    return reason + ".";
}

}  // namespace

Boolean Window1::_mnuSaveHTML_Action() {
    // An empty table shows a message and exports nothing.
    if (!(0 < Listbox1()->ListCount())) {
        MsgBox("There are no frets to export.");
        return true;
    }

    const auto html = FileTypes1::HTML();
    if (!html) throw NilObjectException("the HTML file type is not registered");
    const auto file = GetSaveFolderItem(html->Operator_Convert(), "Fret Calc.html");
    // When no file comes back from the save dialog, the method returns without a message.
    if (!file) return true;

    const auto stream = TextOutputStream::Create(file);
    if (!stream) {
        MsgBox("Error creating file.", asSentence(file->LastErrorReason()));
        return true;
    }

    std::string page = "<head><title>Fret Calc</title></head>";
    page += escaped(Label1()->Text()) + " " + escaped(TextField1()->Text()) + "</P>";
    page += escaped(Label4()->Text()) + " " + escaped(TextField2()->Text()) + "</P>";
    page += escaped(Label5()->Text()) + " " + escaped(TextField3()->Text()) + "</P></P></P>";
    page += "<TABLE BORDER=0 WIDTH=750><CAPTION></CAPTION>";
    page += "<TR>";
    // Headings go into the page as they are, without escaping.
    for (const char* heading : kListHeadings) page += std::string("<TH>") + heading;
    // Column 0 holds the row label and columns 1 to 6 the fields, matching what RedrawList fills.
    for (Integer row = 0; row <= Listbox1()->ListCount() - 1; ++row) {
        page += "<TR><TD ALIGN=CENTER>" + escaped(Listbox1()->Cell(row, 0));
        for (Integer column = 1; column <= 6; ++column) {
            page += "<TD ALIGN=CENTER>" + escaped(Listbox1()->Cell(row, column));
        }
    }
    page += "</TABLE>";
    page += "<P></P>";

    // The whole page is written in a single call once it is complete.
    stream->Write(page);
    return true;
}
