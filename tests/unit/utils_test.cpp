/*
 * Checks list helpers, JSON file access and button clicks. The list helpers are called without an
 * object; the other tests build a Utils over a clock and a folder storage, declared before it and
 * so destroyed after it. Time moves only when a test calls clock.advance, so delays are checked to
 * the millisecond without waiting. Files go to a temporary directory made anew in each test, so
 * none sees what another wrote.
 */
#include "kit/utils.h"
#include "engine/stage/items.h"
#include "engine/time/clock.h"
#include "system/qt_services.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Only the address matters: it is the first argument to click, click1 and tween, and the value is
// never read here.
int owner;
}

TEST(Utils, ListHelpers) {
    auto minus = [](int a, int b) { return a - b; };
    EXPECT_EQ(Utils::curry1(minus, 10)(3), 7);  // a first, then b
    const std::vector<int> list{5, 2, 8, 1};
    EXPECT_EQ(Utils::filter([](int v) { return v > 2; }, list), (std::vector<int>{5, 8}));
    EXPECT_TRUE(Utils::contain(list, 8));
    EXPECT_FALSE(Utils::contain(list, 3));
    // Both 6 and 9 exceed 3, so a search that did not go from the front would be caught.
    const std::vector<std::optional<int>> holes{std::nullopt, 3, std::nullopt, 6, 9};
    auto even = [](int v) { return v % 2 == 0; };
    EXPECT_TRUE(Utils::any(even, holes));
    EXPECT_FALSE(Utils::any([](int v) { return v > 10; }, holes));
    EXPECT_EQ(Utils::any2(even, holes), 6);
    EXPECT_EQ(Utils::any2([](int v) { return v > 3; }, holes), 6);  // the first, in order
    EXPECT_EQ(Utils::any2([](int v) { return v > 10; }, holes), std::nullopt);
    // Empty elements never match, even a predicate that takes anything.
    EXPECT_FALSE(
        Utils::any([](int) { return true; }, std::vector<std::optional<int>>{std::nullopt}));
}

TEST(Utils, JsonFilesAndTheirErrors) {
    QTemporaryDir temp;
    sys::FolderStorage storage(temp.path());
    engine::Clock clock;
    Utils utils(clock, storage);
    EXPECT_TRUE(utils.writeDbFile("notes.json", R"({"a": 1})"));
    EXPECT_EQ(utils.readDbFile("notes.json").toObject().value("a").toInt(), 1);
    EXPECT_EQ(utils.jsonFile("config/settings.json").toObject().contains("developerPage"), true);
    // EXPECT_THROW would check the type alone; catching the error lets its text, which carries the
    // file name, be compared too.
    try {
        utils.readDbFile("missing.json");
        FAIL() << "no error raised";
    } catch (const JsonError& e) {
        EXPECT_STREQ(e.what(), "json error missing.json");
    }
    // Writing does not parse the text, so malformed JSON is stored with success and raises its
    // error only when read.
    EXPECT_TRUE(utils.writeDbFile("broken.json", "{oops"));
    EXPECT_THROW(utils.readDbFile("broken.json"), JsonError);
    EXPECT_THROW(utils.jsonFile("data/none.json"), JsonError);

    // A regular file stands where the storage path needs a folder, so nothing can be created
    // beneath it, whatever the user's permissions.
    QFile blocker(temp.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    sys::FolderStorage unwritable(temp.filePath("blocker/docs"));
    Utils stuck(clock, unwritable);
    EXPECT_FALSE(stuck.writeDbFile("x.json", "{}"));
}

TEST(Utils, ClickPressesThenActsAfter150ms) {
    QTemporaryDir temp;
    sys::FolderStorage storage(temp.path());
    engine::Clock clock;
    Utils utils(clock, storage);
    engine::Node button;
    QGraphicsObject* pressed = nullptr;
    utils.click(&owner, &button, [&](QGraphicsObject* o) { pressed = o; });
    EXPECT_DOUBLE_EQ(button.scale(), 0.9);
    clock.advance(75);
    EXPECT_DOUBLE_EQ(button.scale(), 0.95);
    // 75 + 74 = 149, one millisecond short of the action.
    clock.advance(74);
    EXPECT_EQ(pressed, nullptr);
    clock.advance(1);
    EXPECT_EQ(pressed, &button);
    EXPECT_DOUBLE_EQ(button.scale(), 1);

    // click1: no visible change, the action at the next turn of the clock.
    pressed = nullptr;
    utils.click1(&owner, &button, [&](QGraphicsObject* o) { pressed = o; });
    EXPECT_DOUBLE_EQ(button.scale(), 1);
    clock.advance(0);
    EXPECT_EQ(pressed, &button);
}

TEST(Utils, AButtonStillGrowingReturnsToTheSizeItWasGrowingTo) {
    QTemporaryDir temp;
    sys::FolderStorage storage(temp.path());
    engine::Clock clock;
    Utils utils(clock, storage);
    engine::Node button;
    button.setScale(0.1);
    clock.tween(&owner, &button, {{engine::Prop::Scale, 1}}, 600);
    clock.advance(500);
    bool acted = false;
    utils.click(&owner, &button, [&](QGraphicsObject*) { acted = true; });
    // Outlasts both the 100 ms left of the growth and the click's own 150 ms, so the scale read
    // next is the final one.
    clock.advance(600);
    EXPECT_TRUE(acted);
    EXPECT_DOUBLE_EQ(button.scale(), 1);
}
