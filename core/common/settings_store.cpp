/*
 * Holds the program's settings as an immutable snapshot behind mutex_ and moves them between two
 * stores: a registry-style IniFile under the config folder, with sections prefixed by
 * kRegistryRoot, and settings.ini. Start picks the store. Loads rebuild a TOstrelSettings from
 * defaults plus each SettingKeys row and swap it in. Saves first fold hot-key and away-message
 * state into the snapshot through PrepareForSave, then write the rows. Readers keep their snapshot
 * while another thread replaces it.
 */
#include "core/common/settings_store.h"

#include <algorithm>

#include "core/common/settings_keys.h"
#include "core/common/shortcut_text.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

// importINI lives only in the file store, outside SettingKeys, so it is read and written by these
// names directly.
constexpr const char* kDeployment = "Deployment";
constexpr const char* kImportIni = "importINI";

// Reads one key from a store into the field, with the field's current value as the default.
void ReadKey(const IniFile& store, const std::string& section, const SettingKey& key,
             TOstrelSettings& settings) {
    struct Visitor {
        const IniFile& store;
        const std::string& section;
        const SettingKey& key;
        TOstrelSettings& settings;
        void operator()(std::string TOstrelSettings::*member) const {
            // Passing the field's current value as the default means a missing key leaves the
            // defaults seeded by Load or LoadINI in place.
            settings.*member = key.multiLine
                                   ? store.ReadMultiLine(section, key.key, settings.*member)
                                   : store.ReadString(section, key.key, settings.*member);
        }
        void operator()(int TOstrelSettings::*member) const {
            settings.*member = store.ReadInteger(section, key.key, settings.*member);
        }
        void operator()(bool TOstrelSettings::*member) const {
            settings.*member = store.ReadBool(section, key.key, settings.*member);
        }
    };
    std::visit(Visitor{store, section, key, settings}, key.field);
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

}  // namespace

// Joined with no separator: a config folder of "/cfg/" gives "/cfg/ostrel/registry.ini", so the
// folder must end with '/'.
std::string RegistryStorePath(const std::string& configFolder) {
    return configFolder + "ostrel/registry.ini";
}

bool PrepareRegistryStoreFolder(FileSystem& fileSystem, const std::string& configFolder) {
    return fileSystem.CreateDirectory(configFolder) &&
           fileSystem.CreateDirectory(configFolder + "ostrel");
}

// Seeding settings_ with registry defaults means Get never returns null, even before Start.
OstrelSettingsStore::OstrelSettingsStore(FileSystem& fileSystem, EventLog& log, Dialogs& dialogs,
                                         SettingsContext context, const std::string& configFolder)
    : fileSystem_(fileSystem),
      log_(log),
      dialogs_(dialogs),
      context_(std::move(context)),
      registry_(fileSystem, RegistryStorePath(configFolder)),
      settings_(std::make_shared<const TOstrelSettings>(RegistryDefaults(context_))) {}

void OstrelSettingsStore::Start() {
    // The mere presence of settings.ini selects the file store for this run.
    SetUsingIniSettings(fileSystem_.FileExists(SettingsIniPath()));
    if (UsingIniSettings()) {
        LoadINI();
    } else {
        Load();
    }
    // An import clears the flag, deletes settings.ini, copies the loaded values into the registry
    // store and switches to it. A failed delete only shows a message, and the surviving file
    // selects the file store again at the next Start.
    if (UsingIniSettings() && Get()->importINI) {
        Modify([](TOstrelSettings& s) { s.importINI = false; });
        if (!fileSystem_.DeleteFile(SettingsIniPath()))
            dialogs_.ShowMessage("cant delete settings.ini");
        Save();
        SetUsingIniSettings(false);
    }
}

void OstrelSettingsStore::Load() {
    log_.DebugLog("OstrelSettings.Load");
    registry_.Reload();
    // Starting from fresh defaults rather than the current snapshot keeps earlier values out of
    // keys the registry lacks.
    TOstrelSettings settings = RegistryDefaults(context_);
    for (const SettingKey& key : SettingKeys()) {
        // Every table row is read here, the kNo ones included, under kRegistryRoot joined to the
        // section name.
        ReadKey(registry_, kRegistryRoot + std::string(key.section), key, settings);
    }
    if (settings.defaultSaver.empty()) settings.defaultSaver = DefaultScreenSaver(context_);
    Set(std::move(settings));
    log_.ConsoleLog("Settings Loaded.");
}

void OstrelSettingsStore::LoadINI() {
    log_.DebugLog("OstrelSettings.LoadINI");
    const IniFile file(fileSystem_, SettingsIniPath());
    TOstrelSettings settings = IniDefaults(context_);
    settings.importINI = file.ReadBool(kDeployment, kImportIni, false);
    for (const SettingKey& key : SettingKeys()) {
        if (key.iniUse == IniUse::kReadWrite) ReadKey(file, key.section, key, settings);
    }
    // The file holds the layout relative to the program folder, possibly with Windows separators.
    std::replace(settings.LayoutFile.begin(), settings.LayoutFile.end(), '\\', '/');
    // For example, a stored layouts\main.xml becomes layouts/main.xml, and then programFolder
    // followed by that path.
    if (!IsAbsolute(settings.LayoutFile)) {
        settings.LayoutFile = context_.programFolder + settings.LayoutFile;
    }
    if (settings.defaultSaver.empty()) settings.defaultSaver = DefaultScreenSaver(context_);
    Set(std::move(settings));
    log_.ConsoleLog("Settings Loaded (INI)");
}

TOstrelSettings OstrelSettingsStore::PrepareForSave() {
    // The source is copied out under the lock and called after it is released, so it runs without
    // mutex_ held; Modify below holds the lock while its change runs.
    std::function<std::string()> source;
    {
        std::lock_guard lock(mutex_);
        source = awayPresetsSource_;
    }
    const std::optional<std::string> presets =
        source ? std::optional<std::string>(source()) : std::nullopt;
    Modify([&](TOstrelSettings& s) {
        // sHKid and sHKvirt both take the parsed virtual key and sHKmod the modifier bits, so at
        // every save the stored hot-key fields follow sHotKey.
        const ShortCut shortCut = ParseShortCut(s.sHotKey);
        s.sHKid = shortCut.virtualKey;
        s.sHKvirt = shortCut.virtualKey;
        s.sHKmod = shortCut.HotKeyModifiers();
        if (presets) s.awayMessages = *presets;
    });
    return *Get();
}

bool OstrelSettingsStore::Save() {
    log_.DebugLog("OstrelSettings.Save");
    const TOstrelSettings settings = PrepareForSave();
    bool skipPresets = false;
    {
        std::lock_guard lock(mutex_);
        // During shutdown awayMessages is not written, so the registry store keeps whatever it
        // held before.
        skipPresets = shutdownInProgress_;
    }
    // Save returns Update's result, while the snapshot has already been changed by PrepareForSave
    // whether or not the write succeeds.
    const bool saved = registry_.Update([&](IniDocument& store) {
        for (const SettingKey& key : SettingKeys()) {
            // WeatherMap is never written to the registry store, though Load still reads it.
            if (key.field == SettingField(&TOstrelSettings::WeatherMap)) continue;
            if (skipPresets && key.field == SettingField(&TOstrelSettings::awayMessages)) continue;
            store.SetValue(kRegistryRoot + std::string(key.section), key.key,
                           StoredText(settings, key.field));
            if (key.field == SettingField(&TOstrelSettings::State)) {
                log_.DebugLog("OstrelSettings.Save (1)");
            } else if (key.field == SettingField(&TOstrelSettings::sHKvirt)) {
                log_.DebugLog("OstrelSettings.Save (2)");
            }
        }
    });
    log_.DebugLog("OstrelSettings.Save (4)");
    log_.DebugLog("OstrelSettings.Save (5)");
    log_.DebugLog(saved ? "settings saved" : "settings not saved: " + registry_.Path());
    return saved;
}

bool OstrelSettingsStore::SaveINI() {
    log_.DebugLog("OstrelSettings.SaveINI");
    return WriteIni(SettingsIniPath(), PrepareForSave());
}

bool OstrelSettingsStore::SaveINIAs(const std::string& path,
                                    const std::function<void(TOstrelSettings&)>& adjust) {
    log_.DebugLog("OstrelSettings.SaveINIAs");
    TOstrelSettings settings = PrepareForSave();
    // adjust changes only the copy being written, not the live snapshot; an empty adjust throws
    // std::bad_function_call.
    adjust(settings);
    return WriteIni(path, settings);
}

// settings is taken by value, so the relative LayoutFile written here never reaches the snapshot.
bool OstrelSettingsStore::WriteIni(const std::string& path, TOstrelSettings settings) {
    // Inside the program folder the layout is written relative to it.
    settings.LayoutFile = ReplaceAll(settings.LayoutFile, context_.programFolder, "");
    IniFile file(fileSystem_, path);
    const bool saved = file.Update([&](IniDocument& store) {
        // importINI and MasterIP are set before the table rows; MasterIP is set again by its kRW
        // row with the same text.
        store.SetValue(kDeployment, kImportIni, settings.importINI ? "1" : "0");
        store.SetValue("Security", "MasterIP", settings.MasterIP);
        for (const SettingKey& key : SettingKeys()) {
            switch (key.iniUse) {
                case IniUse::kReadWrite:
                    store.SetValue(key.section, key.key, StoredText(settings, key.field));
                    break;
                case IniUse::kWriteEmpty:
                    // A default-constructed TOstrelSettings supplies the text, so the live values
                    // of these keys never reach the file.
                    store.SetValue(key.section, key.key, StoredText(TOstrelSettings{}, key.field));
                    break;
                case IniUse::kNotRead:
                    break;
            }
        }
    });
    log_.DebugLog(saved ? "Settings Saved." : "Settings not saved: " + file.Path());
    return saved;
}

bool OstrelSettingsStore::SaveLive() {
    const bool saved = UsingIniSettings() ? SaveINI() : Save();
    if (!saved) log_.WriteLog("Settings could not be saved to " + LivePlace());
    return saved;
}

std::string OstrelSettingsStore::LivePlace() const {
    return UsingIniSettings() ? SettingsIniPath() : "the settings store";
}

// Updates the snapshot and writes this single key straight to the registry store without a full
// Save; the result reflects only that write.
bool OstrelSettingsStore::WriteAppLocation(const std::string& executablePath) {
    Modify([&](TOstrelSettings& s) { s.sAppLocation = executablePath; });
    return registry_.WriteString(kRegistryRoot + std::string("General"), "sAppLocation",
                                 executablePath);
}

bool OstrelSettingsStore::UsingIniSettings() const {
    std::lock_guard lock(mutex_);
    return usingIniSettings_;
}

void OstrelSettingsStore::SetUsingIniSettings(bool usingIni) {
    std::lock_guard lock(mutex_);
    usingIniSettings_ = usingIni;
}

std::shared_ptr<const TOstrelSettings> OstrelSettingsStore::Get() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void OstrelSettingsStore::Set(TOstrelSettings settings) {
    auto next = std::make_shared<const TOstrelSettings>(std::move(settings));
    std::lock_guard lock(mutex_);
    settings_ = std::move(next);
}

void OstrelSettingsStore::Modify(const std::function<void(TOstrelSettings&)>& change) {
    std::lock_guard lock(mutex_);
    // Copy, change and swap all happen under mutex_, so concurrent Modify calls never lose each
    // other's edits.
    auto next = std::make_shared<TOstrelSettings>(*settings_);
    change(*next);
    settings_ = std::move(next);
}

void OstrelSettingsStore::SetAwayPresetsSource(std::function<std::string()> source) {
    std::lock_guard lock(mutex_);
    awayPresetsSource_ = std::move(source);
}

void OstrelSettingsStore::SetShutdownInProgress(bool inProgress) {
    std::lock_guard lock(mutex_);
    shutdownInProgress_ = inProgress;
}

bool OstrelSettingsStore::ShutdownInProgress() const {
    std::lock_guard lock(mutex_);
    return shutdownInProgress_;
}

}  // namespace ostrel
