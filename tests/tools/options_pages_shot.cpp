// Writes a picture of every page of the options dialog, filled from the default settings with
// two accounts and a few layouts, as "<folder>/options-<entry>.png". Run it on the display the
// pictures are for: options_pages_shot FOLDER.
#include <QApplication>
#include <QPixmap>

#include "core/common/passwords.h"
#include "gui/workstation/options/options_dialog.h"
#include "platform/fake/fake_folder_listing.h"
#include "tests/support/account_world.h"

int main(int argc, char** argv) {
    using namespace ostrel;
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString folder = argv[1];
    AccountWorld world;
    world.users.AddAccount("administrator", "secret", kPermissionAdmin);
    world.users.AddAccount("alice", "alicepw", kPermissionUnlock);
    const std::string slf = std::string(AccountWorld::kProgramFolder) + "layouts/slf/";
    world.files.AddDirectories(slf);
    world.files.SetFile(slf + "daylight.slf", "[Layout]\r\nTitle=Daylight\r\n");
    world.files.SetFile(slf + "night.slf", "[Layout]\r\nTitle=Night\r\n");
    FakeFolderListing folders;
    folders.folders = {{slf, {"daylight.slf", "night.slf"}}};
    world.Change([&slf](TOstrelSettings& s) {
        s.LayoutMode = kLayoutModeSlf;
        s.LayoutFile = slf + "daylight.slf";
    });
    AwayPresets presets;
    presets.Load(world.settings.Get()->awayMessages);
    OptionsServices services{
        world.log,     world.settings, world.users, presets,
        world.dialogs, world.files,    folders,     AccountWorld::kProgramFolder,
        "10.0.0.5",    "ws-17",        {},          {}};
    OptionsDialog dialog(services);
    dialog.SettingsToControls();
    dialog.show();
    for (const OptionPage& page : OptionPages()) {
        dialog.ShowPage(page.entry);
        QApplication::processEvents();
        const QString name = QString(page.entry).toLower().replace(' ', '-');
        if (!dialog.grab().save(folder + "/options-" + name + ".png")) return 1;
    }
    return 0;
}
