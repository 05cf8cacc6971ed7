/*
 * Computes the gauge, in thousandths of an inch, of a plain steel string that sounds a chosen note
 * at a given vibrating length, and shows it in a small fixed dialog. Layout and _CreateControls0
 * build the window and its controls from static design records. The note menu and the length field
 * both send their change events to showGaugeOrNA, which either calls FindStringSize or shows N/A.
 * FindStringSize reads both controls again, derives the note's pitch from its menu index relative
 * to A4, and writes the gauge into Label5. Event_Open selects D4, so the first gauge appears
 * through the same Change path as a user's choice.
 */
#include "gauge/frmCalcStringSize.h"

#include <string>

#include "framework/runtime/Math.h"
#include "framework/runtime/Text.h"
#include "framework/ui/DesignRecord.h"

namespace {
// A plain steel string at a fixed tension.
constexpr Double kTension = 13.8;         // pounds-force
// Multiplying the tension by this turns pounds-force into pounds-mass times inches per second
// squared. Divided by the density in FindStringSize, that leaves inches to the fourth per second
// squared under the square root.
constexpr Double kGravity = 386.4;        // inches per second squared
constexpr Double kSteelDensity = 0.283;   // pounds-mass per cubic inch
constexpr Double kPi = 3.14159265358979;  // the value the gauges were worked out with
constexpr Double kReferencePitch = 440;   // hertz, at "A4"
// Must stay the position of A4 in noteList's array, because each index is turned into semitones
// from A4 by subtracting it from this value. Reordering the list without changing this shifts
// every pitch.
constexpr Double kReferenceIndex = 39;    // "A4" in the note list
// One twelfth: 2 raised to it is the equal-temperament semitone ratio, about 1.05946.
constexpr Double kSemitoneExponent = 0.08333333333333333;
constexpr Double kThousandthsPerInch = 1000;
// Both bounds are checked with strict comparisons in showGaugeOrNA, so a length of exactly 1 or
// exactly 1000 shows N/A.
constexpr Double kShortestLength = 1;    // inches, excluded
constexpr Double kLongestLength = 1000;  // inches, excluded

// D4 sits seven places after A4 at index 39, so it is seven semitones below A4.
constexpr Integer kOpeningNote = 46;  // "D4"

// The notes from "C8" down by semitone to "A0", one carriage return apart.
std::string noteList() {
    // Holds 88 entries, from C8 at index 0 to A0 at index 87, one semitone apart. A0 therefore
    // lies 39 − 87 = −48 semitones from A4, and C8 lies +39.
    static const char* const notes[] = {
        "C8",
        "B7",
        "A7#",
        "A7",
        "G7#",
        "G7",
        "F7#",
        "F7",
        "E7",
        "D7#",
        "D7",
        "C7#",
        "C7",
        "B6",
        "A6#",
        "A6",
        "G6#",
        "G6",
        "F6#",
        "F6",
        "E6",
        "D6#",
        "D6",
        "C6#",
        "C6",
        "B5",
        "A5#",
        "A5",
        "G5#",
        "G5",
        "F5#",
        "F5",
        "E5",
        "D5#",
        "D5",
        "C5#",
        "C5 (octave above middle c)",
        "B4",
        "A4#",
        "A4",
        "G4#",
        "G4",
        "F4#",
        "F4",
        "E4",
        "D4#",
        "D4",
        "C4# ",
        "C4 - (middle c)",
        "B3",
        "A3#",
        "A3",
        "G3#",
        "G3",
        "F3#",
        "F3",
        "E3",
        "D3#",
        "D3",
        "C3#",
        "C3 (octave below middle c)",
        "B2",
        "A2#",
        "A2",
        "G2#",
        "G2",
        "F2#",
        "F2",
        "E2",
        "D2#",
        "D2",
        "C2#",
        "C2",
        "B1",
        "A1#",
        "A1",
        "G1#",
        "G1",
        "F1#",
        "F1",
        "E1",
        "D1#",
        "D1",
        "C1#",
        "C1",
        "B0",
        "A0#",
        "A0",
    };
    // The separator is added before every item except the first, so the string neither starts nor
    // ends with Chr(13).
    std::string list;
    for (const char* note : notes) {
        if (!list.empty()) list += Chr(13);
        list += note;
    }
    return list;
}
}  // namespace

// Callers reach the window through this function instead of constructing it; the instance comes
// from _ImplicitInstance, keyed by kRegisteredName.
std::shared_ptr<class frmCalcStringSize> frmCalcStringSize() {
    return _ImplicitInstance<class frmCalcStringSize>(frmCalcStringSize::kRegisteredName);
}

void frmCalcStringSize::Layout() {
    // Built once, on the first call, and reused on later ones. The window is fixed in size and has
    // no close box, so PushButton1 is its own control for closing.
    static const std::string record = WindowRecord({.width = 391,
                                                    .height = 264,
                                                    .frame = 1,
                                                    .title = "Calculate String Size",
                                                    .closeButton = false,
                                                    .resizeable = false,
                                                    .maximizeButton = false,
                                                    .minimizeButton = false,
                                                    .placement = 1,
                                                    .liveResize = false});
    _SetProperties(*this, record);
}

void frmCalcStringSize::CreateControls() { _CreateControls0(); }

// Each control gets its record before its handler exists, so design-time
// values raise no event of the window.
void frmCalcStringSize::_CreateControls0() {
    // GroupBox1 is created first, before the six controls that name it as their initialParent.
    static const std::string groupBox1 =
        GroupBoxRecord(RecordOrder::StringGauge, "GroupBox1",
                       {.left = 20, .top = 14, .width = 351, .height = 152, .tabIndex = 8}, true);
    _CreateControl<GroupBox>("GroupBox1", groupBox1);

    static const std::string label1 = LabelRecord(RecordOrder::StringGauge, "Label1",
                                                  {.left = 43,
                                                   .top = 85,
                                                   .width = 100,
                                                   .height = 20,
                                                   .tabIndex = 0,
                                                   .initialParent = "GroupBox1"},
                                                  {.text = "Open Tuning"});
    _CreateControl<Label>("Label1", label1);

    // The items come from noteList(). The record is a static, so the list is built only once.
    static const std::string popupMenu1 = PopupMenuRecord(RecordOrder::StringGauge, "PopupMenu1",
                                                          {.left = 155,
                                                           .top = 84,
                                                           .width = 198,
                                                           .height = 20,
                                                           .tabIndex = 1,
                                                           .initialParent = "GroupBox1",
                                                           .textSize = 0},
                                                          noteList());
    // Choosing a note recalculates through showGaugeOrNA; nothing is cached between events.
    _CreateControl<PopupMenu>("PopupMenu1", popupMenu1)->Change = [this](PopupMenu& control) {
        PopupMenu1_Change(control);
    };

    static const std::string label2 = LabelRecord(RecordOrder::StringGauge, "Label2",
                                                  {.left = 43,
                                                   .top = 43,
                                                   .width = 146,
                                                   .height = 20,
                                                   .tabIndex = 2,
                                                   .initialParent = "GroupBox1"},
                                                  {.text = "Vibrating String Length"});
    _CreateControl<Label>("Label2", label2);

    // The default length of 25 inches, together with D4, gives the 11 shown in Label5's design
    // text.
    static const std::string textField1 = TextFieldRecord(RecordOrder::StringGauge, "TextField1",
                                                          {.left = 201,
                                                           .top = 43,
                                                           .width = 80,
                                                           .height = 22,
                                                           .tabIndex = 3,
                                                           .initialParent = "GroupBox1"},
                                                          "25");
    _CreateControl<TextField>("TextField1", textField1)->TextChange = [this](TextField& control) {
        TextField1_TextChange(control);
    };

    static const std::string label3 = LabelRecord(RecordOrder::StringGauge, "Label3",
                                                  {.left = 293,
                                                   .top = 43,
                                                   .width = 60,
                                                   .height = 20,
                                                   .tabIndex = 4,
                                                   .initialParent = "GroupBox1"},
                                                  {.text = "inches"});
    _CreateControl<Label>("Label3", label3);

    // This design text is replaced as soon as Event_Open selects D4 and showGaugeOrNA runs.
    static const std::string label5 = LabelRecord(RecordOrder::StringGauge, "Label5",
                                                  {.left = 43,
                                                   .top = 127,
                                                   .width = 310,
                                                   .height = 20,
                                                   .tabIndex = 6,
                                                   .initialParent = "GroupBox1",
                                                   .textSize = 0},
                                                  {.text = "String Size: 11", .textAlign = 1});
    _CreateControl<Label>("Label5", label5);

    // Marked as both the default and the cancel button, and its Action closes the window.
    static const std::string pushButton1 = PushButtonRecord(
        RecordOrder::StringGauge, "PushButton1",
        {.left = 291, .top = 222, .width = 80, .height = 22, .tabIndex = 0, .textSize = 0},
        {.caption = "Close", .isDefault = true, .isCancel = true});
    _CreateControl<PushButton>("PushButton1", pushButton1)->Action = [this](PushButton& control) {
        PushButton1_Action(control);
    };

    // The text repeats the tension and density as literals and does not read kTension or
    // kSteelDensity, so it has to be edited along with them.
    static const std::string label4 =
        LabelRecord(RecordOrder::StringGauge, "Label4",
                    {.left = 20, .top = 178, .width = 351, .height = 32, .tabIndex = 7},
                    {.text = "Calcualtion assumes a 13.8 lbs-force string tension and a string "
                             "density of 0.283 lbs-mass/cubic inch for steel.",
                     .multiline = true});
    _CreateControl<Label>("Label4", label4);
}

// Each accessor looks up its control by the same name string passed to _CreateControl, so renaming
// a control means changing both places.
std::shared_ptr<GroupBox> frmCalcStringSize::GroupBox1() const {
    return _Control<GroupBox>("GroupBox1");
}
std::shared_ptr<Label> frmCalcStringSize::Label1() const { return _Control<Label>("Label1"); }
std::shared_ptr<PopupMenu> frmCalcStringSize::PopupMenu1() const {
    return _Control<PopupMenu>("PopupMenu1");
}
std::shared_ptr<Label> frmCalcStringSize::Label2() const { return _Control<Label>("Label2"); }
std::shared_ptr<TextField> frmCalcStringSize::TextField1() const {
    return _Control<TextField>("TextField1");
}
std::shared_ptr<Label> frmCalcStringSize::Label3() const { return _Control<Label>("Label3"); }
std::shared_ptr<Label> frmCalcStringSize::Label5() const { return _Control<Label>("Label5"); }
std::shared_ptr<PushButton> frmCalcStringSize::PushButton1() const {
    return _Control<PushButton>("PushButton1");
}
std::shared_ptr<Label> frmCalcStringSize::Label4() const { return _Control<Label>("Label4"); }

void frmCalcStringSize::PopupMenu1_Change(PopupMenu&) { showGaugeOrNA(); }

void frmCalcStringSize::TextField1_TextChange(TextField&) { showGaugeOrNA(); }

void frmCalcStringSize::PushButton1_Action(PushButton&) { Close(); }

// The open window selects "D4", which raises Change and shows its gauge.
void frmCalcStringSize::Event_Open() { PopupMenu1()->setListIndex(kOpeningNote); }

// A length that is zero, negative, 1 or less, or 1000 or more shows N/A. Any length strictly
// between the bounds goes on to the calculation.
void frmCalcStringSize::showGaugeOrNA() {
    const Double length = TypedNumber(TextField1()->Text());
    if (length > kShortestLength && length < kLongestLength) {
        FindStringSize();
    } else {
        Label5()->setText("String Size: N/A");
    }
}

// The string's diameter d = sqrt(T g / (rho pi)) / (L f), with f the note's
// pitch in equal temperament from A4 = 440 Hz.
void frmCalcStringSize::FindStringSize() {
    // The text is read again instead of being passed in. Here it is only called after
    // showGaugeOrNA's check, so the length is above 1 and never zero.
    const Double length = TypedNumber(TextField1()->Text());
    // Converted to Double so the semitone difference, Abs and Pow all stay in floating point.
    const auto index = static_cast<Double>(PopupMenu1()->ListIndex());
    const Double semitones = kReferenceIndex - index;  // above A4 when positive

    Double frequency;
    // At A4 itself, 440 Hz is used directly, without calling Pow.
    if (semitones == 0) {
        frequency = kReferencePitch;
    } else {
        const Double ratio = Pow(2, kSemitoneExponent);
        const Double steps = Abs(semitones);
        // Notes below A4 have negative semitones and divide. For D4, 39 − 46 = −7, giving 440 /
        // 1.05946^7 ≈ 440 / 1.4983 ≈ 293.66 Hz. A0 gives 440 / 16 = 27.5 Hz.
        if (semitones < 0) {
            frequency = kReferencePitch / Pow(ratio, steps);
        } else {
            // Notes above A4 multiply. C8 gives 440 × 2^(39/12) ≈ 4186 Hz.
            frequency = kReferencePitch * Pow(ratio, steps);
        }
    }

    // This is the same for every call: sqrt(13.8 × 386.4 / (0.283 × π)) ≈ sqrt(5997.6) ≈ 77.44, in
    // square inches per second.
    const Double k = Sqrt((kTension * kGravity) / (kSteelDensity * kPi));
    // Dividing by inches times hertz leaves inches. For 25 inches at D4: 77.44 / (25 × 293.66) ×
    // 1000 ≈ 10.55 thousandths. A longer string or a higher note gives a thinner gauge.
    const Double diameter = k / (length * frequency) * kThousandthsPerInch;
    // The "###" pattern shows no fractional digits.
    Label5()->setText("String Size: " + Format(diameter, "###"));
}
