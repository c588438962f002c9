/*
 * Tests how the update source is classified and how the shell script that fetches an update is
 * written. A source is either an absolute mounted folder or a host:path fetched with rsync over
 * ssh, and an empty source falls back to the master's deployment folder. UpdateScriptText puts the
 * source and the master into shell variables through ShellQuoted, and it refuses any source it
 * cannot classify.
 */
#include "core/workstation/admin/update_script.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// An absolute path is a mounted folder, and host:path, with an optional user, is rsync over ssh.
// Relative paths, an empty host or folder, a host starting with a dash and any newline all give
// kNone.
TEST(UpdateScriptTest, SourceKinds) {
    const struct {
        std::string source;
        UpdateSourceKind kind;
    } cases[] = {
        {"", UpdateSourceKind::kNone},
        {"/mnt/master/Ostrel Deploy", UpdateSourceKind::kMountedFolder},
        {"10.0.0.5:/home/admin/.local/share/Ostrel 3.0/OstrelDeploy/",
         UpdateSourceKind::kRsyncOverSsh},
        {"master:OstrelDeploy", UpdateSourceKind::kRsyncOverSsh},
        {"admin@master:/srv/deploy", UpdateSourceKind::kRsyncOverSsh},
        {"OstrelDeploy", UpdateSourceKind::kNone},           // relative: whose folder?
        {"share/a:b", UpdateSourceKind::kNone},              // a relative path with a colon
        {"master:", UpdateSourceKind::kNone},                // no folder
        {":/srv/deploy", UpdateSourceKind::kNone},           // no host
        {"-oProxyCommand=x:/srv", UpdateSourceKind::kNone},  // an option, not a host
        {"/srv/deploy\n/etc", UpdateSourceKind::kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(UpdateSourceKindOf(c.source), c.kind) << c.source;
}

// An empty configured source becomes master:deployment folder; with no master either, there is no
// source.
TEST(UpdateScriptTest, SourceDefaultsToTheMastersDeploymentFolder) {
    EXPECT_EQ(UpdateSourceOf("", "192.168.1.10", "/home/a/Ostrel Deploy/"),
              "192.168.1.10:/home/a/Ostrel Deploy/");
    EXPECT_EQ(UpdateSourceOf("/mnt/deploy", "192.168.1.10", "/home/a/d/"), "/mnt/deploy");
    EXPECT_EQ(UpdateSourceOf("", "", "/home/a/d/"), "");
}

// Everything goes inside single quotes, and each quote inside becomes '\'' (close, escaped quote,
// reopen), so $, backquotes, double quotes and backslashes stay plain text.
TEST(UpdateScriptTest, ShellQuotingKeepsEveryCharacterLiteral) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "''"},
        {"/srv/Ostrel Deploy", "'/srv/Ostrel Deploy'"},
        {"it's", "'it'\\''s'"},
        {"$HOME `id` \"x\" \\", "'$HOME `id` \"x\" \\'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellQuoted(c.text), c.quoted) << c.text;
}

// An rsync source gains a trailing slash, so rsync copies the folder's contents rather than the
// folder. The master is written quoted even when empty, a master containing a newline gets the
// whole script refused, and the script uses LF line ends only.
TEST(UpdateScriptTest, ScriptNamesItsSourceQuotedAndRefusesOthers) {
    const struct {
        std::string source;
        std::string master;
        std::optional<std::string> sourceLine;
    } cases[] = {
        {"/mnt/it's here", "10.0.0.5", "SOURCE='/mnt/it'\\''s here'\n"},
        {"10.0.0.5:/srv/deploy", "10.0.0.5", "SOURCE='10.0.0.5:/srv/deploy/'\n"},
        {"10.0.0.5:/srv/deploy/", "", "SOURCE='10.0.0.5:/srv/deploy/'\n"},
        {"", "10.0.0.5", std::nullopt},
        {"deploy", "10.0.0.5", std::nullopt},
        {"/srv/deploy", "10.0.0.5\nrm -rf /", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> script = UpdateScriptText(c.source, c.master);
        ASSERT_EQ(script.has_value(), c.sourceLine.has_value()) << c.source;
        if (!script) continue;
        EXPECT_NE(script->find(*c.sourceLine), std::string::npos) << *script;
        EXPECT_NE(script->find("MASTER=" + ShellQuoted(c.master) + "\n"), std::string::npos);
        EXPECT_EQ(script->find('\r'), std::string::npos);
    }
}

// Over ssh the remote path keeps its blanks (-s) and a missing key fails rather than waiting for
// a password nobody types.
TEST(UpdateScriptTest, RsyncKeepsTheRemotePathWholeAndNeverPrompts) {
    // The -- ends rsync's options, so the quoted source can never be read as an option.
    const std::string script = UpdateScriptText("m:/srv/Ostrel Deploy", "m").value();
    EXPECT_NE(script.find("rsync -a -s -e 'ssh -o BatchMode=yes' -- \"$SOURCE\" \"$STAGE/\""),
              std::string::npos);
}

}  // namespace
}  // namespace ostrel
