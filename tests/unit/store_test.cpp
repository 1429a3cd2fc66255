#include "modules/save.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct StoreTest : ::testing::Test {
    QTemporaryDir temp;
    QString docs = temp.filePath("docs");
    platform::FolderStorage storage{docs};
    fakes::Console console;
    PreferenceStore store{storage, console};

    void put(const QString& name, const QByteArray& data) {
        QDir().mkpath(docs);
        QFile f(QDir(docs).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray get(const QString& name) {
        QFile f(QDir(docs).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

}  // namespace

TEST_F(StoreTest, WritesThePlainDecimalValueAndNothingElse) {
    store.savep.setHighScorep(100);
    store.savea.setHighScorea(0);
    EXPECT_EQ(get("zgodakalkulatorp.txt"), "100");
    EXPECT_EQ(get("zgodakalkulatora.txt"), "0");
    store.savep.setHighScorep(0);  // each write replaces the whole file
    EXPECT_EQ(get("zgodakalkulatorp.txt"), "0");
    EXPECT_EQ(std::get<QString>(store.savep.getHighScorep()), "0");
    EXPECT_TRUE(console.lines.isEmpty());
    // Nothing but the one file is left behind (no temporary files).
    EXPECT_EQ(QDir(docs).entryList(QDir::Files).size(), 2);
}

TEST_F(StoreTest, AMissingFileReadsAsZeroAndIsReported) {
    const StoredValue v = store.save.getHighScore();
    ASSERT_TRUE(std::holds_alternative<double>(v));
    EXPECT_EQ(std::get<double>(v), 0);
    EXPECT_EQ(storedNumber(v), 0);
    ASSERT_EQ(console.lines.size(), 1);
    EXPECT_TRUE(console.lines[0].startsWith("File error: ")) << console.lines[0].toStdString();
    EXPECT_GT(console.lines[0].size(), QString("File error: ").size());
}

TEST_F(StoreTest, ContentReadsAsANumberOrAsNothing) {
    const std::pair<QByteArray, std::optional<double>> cases[] = {
        {"100", 100},       {"100\n", 100},        {" 0 ", 0},
        {"", std::nullopt}, {"yes", std::nullopt}, {QByteArray("\x00\x01\xff", 3), std::nullopt},
        {"250", 250},
    };
    for (const auto& [content, expected] : cases) {
        put("zgodakalkulatora.txt", content);
        EXPECT_EQ(storedNumber(store.savea.getHighScorea()), expected)
            << content.toHex().toStdString();
    }
}

TEST_F(StoreTest, UnreadableShapesOfAFileNeverStopTheApp) {
    // A directory where the file should be.
    QDir().mkpath(QDir(docs).filePath("zgodakalkulatorp.txt"));
    EXPECT_EQ(storedNumber(store.savep.getHighScorep()), 0);
    store.savep.setHighScorep(100);  // cannot replace a directory
    // A huge file is not read into memory.
    put("zgodakalkulatora.txt", QByteArray(10 * 1024 * 1024, '1'));
    EXPECT_EQ(storedNumber(store.savea.getHighScorea()), 0);
    ASSERT_EQ(console.lines.size(), 3);
    for (const QString& line : console.lines)
        EXPECT_TRUE(line.startsWith("File error: ")) << line.toStdString();
    EXPECT_TRUE(console.lines[1].contains("directory", Qt::CaseInsensitive));
}

TEST(Store, AnUnwritableDocumentsFolderIsReportedAndWritesNothing) {
    QTemporaryDir temp;
    // The documents folder cannot be made: a file stands where its parent should be.
    QFile blocker(temp.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::FolderStorage storage(temp.filePath("blocker/docs"));
    fakes::Console console;
    PreferenceStore store(storage, console);
    store.savea.setHighScorea(100);
    ASSERT_EQ(console.lines.size(), 1);
    EXPECT_TRUE(console.lines[0].startsWith("File error: "));
    EXPECT_EQ(storedNumber(store.savea.getHighScorea()), 0);
}

TEST(Store, AReadOnlyFolderKeepsTheOldValue) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    QTemporaryDir temp;
    platform::FolderStorage storage(temp.path());
    fakes::Console console;
    PreferenceStore store(storage, console);
    store.savep.setHighScorep(100);
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::ExeOwner);
    store.savep.setHighScorep(0);
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(storedNumber(store.savep.getHighScorep()), 100);
    EXPECT_EQ(console.lines.size(), 1);
}
