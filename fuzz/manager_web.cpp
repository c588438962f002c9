// Feeds outside bytes to the console's web interface: the request reader with the web server's
// limits, split where the first byte says, then the handler with an Admin account, templates and
// a computer list. Every reply carries its body's length and a log line never spans two lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/user_list.h"
#include "core/console/web/manager_web_handler.h"
#include "platform/fake/fake_file_system.h"

namespace {

class CheckedLog : public ostrel::ManagerLog {
protected:
    void AddLine(const std::string& line) override { Check(line); }
    void AppendToLastLine(const std::string& text) override { Check(text); }

private:
    static void Check(const std::string& text) {
        if (text.find_first_of("\r\n") != std::string::npos) std::abort();
    }
};

struct Console {
    Console() {
        files.AddDirectories("/m/");
        ostrel::UserList(files, "/m/userlist.dat")
            .AddAccount("administrator", "secret", ostrel::kPermissionAdmin);
        files.SetFile("/m/managerindexheader.html", "<h>");
        files.SetFile("/m/managerindexfooter.html", "<f>");
        files.SetFile("/m/managercomputerview.html", "%COMPUTERNAME% %status% %SYSUPTIME%");
        computers.MergeStatusReport("<computername>pc 1</computername><internalip>10.0.0.5"
                                    "</internalip><uptime>99</uptime>");
    }
    ostrel::FakeFileSystem files;
    CheckedLog log;
    ostrel::TComputerList computers;
    ostrel::ManagerWebHandler handler{{files, "/m/", "/m/", "/m/", "10.0.0.2", "console", log}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Console console;
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(data[0], bytes.size());
    ostrel::HttpRequestReader reader({512, 2048, 256});
    reader.Feed(bytes.substr(0, split));
    if (reader.Feed(bytes.substr(split)) != ostrel::HttpRequestReader::State::kComplete) return 0;
    const ostrel::WebOutcome outcome =
        console.handler.Handle(reader.Request(), "10.0.0.9", console.computers, true);
    const std::string reply = ostrel::WebReplyBytes(outcome.reply, false);
    const std::string length = "Content-Length: " + std::to_string(outcome.reply.body.size());
    if (reply.find(length) == std::string::npos) std::abort();
    if (!reply.ends_with("\r\n\r\n" + outcome.reply.body)) std::abort();
    return 0;
}
