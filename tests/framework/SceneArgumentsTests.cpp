/*
 * Checks the key and value store that a scene is given, through its setters and getters alone.
 * Typed getters throw TypeMismatch for a value of another type, while the templated GetObject
 * answers null for one. In both, the caller's default is used for absent keys, not for wrong types
 * or stored nulls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/SceneArguments.h"

using game::SceneArguments;

TEST(SceneArguments, AbsentKeysGiveTheDefault) {
    SceneArguments a;
    EXPECT_FALSE(a.HasKey("n"));
    EXPECT_EQ(a.GetInt("n", 5), 5);
    EXPECT_EQ(a.GetFloat("n", 2.5f), 2.5f);
    EXPECT_TRUE(a.GetBool("n", true));
    EXPECT_EQ(a.GetString("n", "x"), "x");
    EXPECT_EQ(a.GetObject<int>("n", 7), 7);
    EXPECT_FALSE(a.GetObject("n").has_value());
    a.SetInt("n", 1);
    EXPECT_EQ(a.GetInt("n", 5), 1);
}

TEST(SceneArguments, ASetReplacesTheValueWhateverItsType) {
    SceneArguments a;
    a.SetInt("k", 1);
    a.SetBool("k", true);
    EXPECT_TRUE(a.GetBool("k", false));
    // The bool took the int's place under the one key, so the int is gone and the getter throws
    // instead of giving its default 0.
    EXPECT_THROW(a.GetInt("k", 0), SceneArguments::TypeMismatch);
}

TEST(SceneArguments, TypedGettersConvertNothing) {
    SceneArguments a;
    // The int literal is stored as a float because the setter fixes the type: GetFloat reads 2.0f
    // below and GetInt throws.
    a.SetFloat("f", 2);
    a.SetInt("i", 2);
    a.SetBool("b", true);
    a.SetString("s", "2");
    a.SetObject("o", std::vector<int>{1, 2});
    struct Case {
        const char* key;
        bool intOk, floatOk, boolOk, stringOk;
    };
    const Case cases[] = {
        {"f", false, true, false, false}, {"i", true, false, false, false}, {"b", false, false, true, false},
        {"s", false, false, false, true}, {"o", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.intOk) EXPECT_NO_THROW(a.GetInt(c.key, 0)); else EXPECT_THROW(a.GetInt(c.key, 0), SceneArguments::TypeMismatch);
        if (c.floatOk) EXPECT_NO_THROW(a.GetFloat(c.key, 0)); else EXPECT_THROW(a.GetFloat(c.key, 0), SceneArguments::TypeMismatch);
        if (c.boolOk) EXPECT_NO_THROW(a.GetBool(c.key, false)); else EXPECT_THROW(a.GetBool(c.key, false), SceneArguments::TypeMismatch);
        if (c.stringOk) EXPECT_NO_THROW(a.GetString(c.key, "")); else EXPECT_THROW(a.GetString(c.key, ""), SceneArguments::TypeMismatch);
    }
    EXPECT_EQ(a.GetFloat("f", 0), 2.0f);
}

TEST(SceneArguments, NullIsAStoredValue) {
    SceneArguments a;
    // A null string still counts as present, so the "x" default stays unused; GetInt has no null
    // to return and throws.
    a.SetString("s", std::nullopt);
    EXPECT_TRUE(a.HasKey("s"));
    EXPECT_EQ(a.GetString("s", "x"), std::nullopt);
    EXPECT_FALSE(a.GetObject("s", std::any(1)).has_value());
    EXPECT_THROW(a.GetInt("s", 0), SceneArguments::TypeMismatch);
    a.SetObject("o", std::any());
    EXPECT_TRUE(a.HasKey("o"));
    EXPECT_EQ(a.GetString("o", "x"), std::nullopt);
}

TEST(SceneArguments, ObjectsOfAnotherTypeReadAsNullNotAsTheDefault) {
    struct Record {
        int id = 0;
    };
    auto record = std::make_shared<Record>(Record{42});
    SceneArguments a;
    a.SetObject("r", record);
    a.SetInt("i", 3);
    EXPECT_EQ(a.GetObject<std::shared_ptr<Record>>("r", nullptr), record);
    auto fallback = std::make_shared<Record>();
    EXPECT_EQ(a.GetObject<std::shared_ptr<Record>>("i", fallback), nullptr);
    EXPECT_EQ(a.GetObject<std::shared_ptr<Record>>("absent", fallback), fallback);
    // Plain values stored as objects are those values.
    a.SetObject("n", std::any(9));
    EXPECT_EQ(a.GetInt("n", 0), 9);
    // It also works the other way round: a value from SetInt comes out of the untyped GetObject as
    // an any holding an int.
    EXPECT_EQ(std::any_cast<int>(a.GetObject("i")), 3);
}
