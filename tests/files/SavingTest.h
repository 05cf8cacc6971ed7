#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QString>

#include "framework/files/FolderItem.h"
#include "framework/files/ReplacingFile.h"
#include "framework/files/TextOutputStream.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestChild.h"

// Saves lists as the main window's Save List does, in the test's folder or,
// in a test's child process, in its parent's; messages are captured.
class SavingTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ScriptedDialogs::CaptureMessages(true);
    }

    QString at(const QString& name) const {
        const QString folder = TestChild::Folder();
        return folder.isEmpty() ? pathOf(name) : QDir(folder).filePath(name);
    }

    // What the save told the user comes back.
    std::vector<std::string> saveList(const QString& name, const std::string& text) {
        auto stream =
            TextOutputStream::Create(std::make_shared<FolderItem>(at(name).toStdString()));
        EXPECT_NE(stream, nullptr);
        if (stream) stream->Write(text);
        stream.reset();
        return ScriptedDialogs::TakeMessages();
    }

    std::string failure(const QString& name, const std::string& reason) const {
        return SaveFailure(at(name).toStdString(), reason);
    }
};
