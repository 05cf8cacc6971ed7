#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "framework/ui/AppResources.h"
#include "framework/ui/Picture.h"

namespace {
// Both pictures, read as the About window reads them, from the application
// in that folder.
void expectPicturesFor(const QString& applicationFolder) {
    AppResources::SetApplicationFolder(applicationFolder.toStdString());
    const auto icon = Picture::_OpenFromApp("velmora icon.bmp");
    const auto logo = Picture::_OpenFromApp("TavistrelLogo2x1.bmp");
    AppResources::SetApplicationFolder("");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(std::make_pair(icon->Width(), icon->Height()),
              std::make_pair(Integer{128}, Integer{128}));
    EXPECT_EQ(std::make_pair(logo->Width(), logo->Height()),
              std::make_pair(Integer{142}, Integer{39}));
}

// Runs the program with its arguments and expects it to end with status 0;
// returns what it wrote.
std::string runToSuccess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << program.toStdString() << " is missing";
    EXPECT_TRUE(process.waitForFinished(60000));
    std::string output = process.readAll().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output;
    return output;
}

// The keys of a desktop entry's [Desktop Entry] group.
std::map<QString, QString> desktopEntryKeys(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    std::map<QString, QString> keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) inGroup = line == "[Desktop Entry]";
        const qsizetype equals = line.indexOf('=');
        if (inGroup && equals > 0)
            keys[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return keys;
}

// Installs the build into the prefix.
void install(const QTemporaryDir& prefix) {
    ASSERT_TRUE(prefix.isValid());
    runToSuccess(VELMORA_CMAKE, {"--install", VELMORA_BUILD_DIR, "--prefix", prefix.path()});
}
}  // namespace

TEST(InstallTest, TheBuiltProgramHasItsPicturesBesideIt) {
    expectPicturesFor(QFileInfo(VELMORA_EXECUTABLE).absolutePath());
}

// What a user finds under the prefix: the program, its two pictures, which it
// finds there, the desktop entry and the icon in both of the hicolor theme's
// sizes; nothing else, nothing of the build tree.
TEST(InstallTest, TheInstallHoldsTheProgramWithItsPicturesEntryAndIconsAlone) {
    const QTemporaryDir prefix;
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    std::set<std::string> installed;
    for (QDirIterator it(prefix.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        installed.insert(QDir(prefix.path()).relativeFilePath(it.next()).toStdString());
    }
    EXPECT_EQ(installed, (std::set<std::string>{"bin/velmora", "share/applications/velmora.desktop",
                                                "share/icons/hicolor/128x128/apps/velmora.png",
                                                "share/icons/hicolor/48x48/apps/velmora.png",
                                                "share/velmora/TavistrelLogo2x1.bmp",
                                                "share/velmora/velmora icon.bmp"}));
    const QFileInfo program(prefix.filePath("bin/velmora"));
    EXPECT_TRUE(program.isExecutable());
    expectPicturesFor(program.absolutePath());
}

// The desktop's menus list the program by its entry, which
// desktop-file-validate accepts: an application, shown, that runs the
// installed velmora alone, without a terminal beside it, and opens no
// documents; its icon is the program's picture in the prefix's hicolor
// theme, at 48 and at 128 pixels.
TEST(InstallTest, TheDesktopEntryRunsTheProgramWithItsIconInTheHicolorTheme) {
    const QTemporaryDir prefix;
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    const QString entry = prefix.filePath("share/applications/velmora.desktop");
    ASSERT_TRUE(QFileInfo(entry).isFile());
    EXPECT_EQ(runToSuccess("desktop-file-validate", {entry}), "");

    auto keys = desktopEntryKeys(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Velmora");
    EXPECT_EQ(keys["Exec"], "velmora");
    EXPECT_EQ(keys["Icon"], "velmora");
    // Booleans the desktop takes as false when they are left out.
    for (const char* off : {"Terminal", "NoDisplay", "Hidden"}) {
        EXPECT_TRUE(keys[off] == "" || keys[off] == "false")
            << off << "=" << keys[off].toStdString();
    }
    EXPECT_EQ(keys.count("MimeType"), 0u);
    const QFileInfo program(prefix.filePath("bin/" + keys["Exec"]));
    EXPECT_TRUE(program.isFile() && program.isExecutable());

    const QImage picture =
        QImage(VELMORA_RESOURCES "/velmora icon.bmp").convertToFormat(QImage::Format_RGB32);
    for (const int side : {48, 128}) {
        SCOPED_TRACE(side);
        const QImage icon(prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png")
                                              .arg(side)
                                              .arg(keys["Icon"])),
                          "PNG");
        ASSERT_EQ(std::pair(icon.width(), icon.height()), std::pair(side, side));
        EXPECT_EQ(icon.convertToFormat(picture.format()),
                  picture.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}
