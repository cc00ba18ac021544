#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Record.h"

namespace game::testing {

enum class SamplePlatform { Unknown = 0, iOS = 1, Android = 2 };

// Shaped like a user table: an auto-increment key and not-null fields with defaults.
struct SampleUser {
    int record_id = 0;
    SamplePlatform platform = SamplePlatform::Unknown;
    std::string secret;
    std::int64_t exp = 0;
    int device_code = 0;
    engine::DateTime registered_at;
    bool is_locked = false;
    bool is_first = true;

    DB_TABLE(SampleUser,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull(),
             DB_COLUMN(platform).NotNull(),
             DB_COLUMN(secret).NotNull(),
             DB_COLUMN(exp).NotNull().Default("0"),
             DB_COLUMN(device_code).NotNull(),
             DB_COLUMN(registered_at).NotNull().Default("CURRENT_TIMESTAMP"),
             DB_COLUMN(is_locked).NotNull().Default("0"),
             DB_COLUMN(is_first).NotNull().Default("1"))
};

// Shaped like a master table: the key is given by the server, never auto-incremented.
struct SampleMaster {
    int id = 0;
    std::string name;
    float speed = 0;
    int power = 0;
    bool is_rare = false;

    DB_TABLE(SampleMaster,
             DB_COLUMN(id).PrimaryKey().NotNull(),
             DB_COLUMN(name).NotNull(),
             DB_COLUMN(speed).NotNull(),
             DB_COLUMN(power),
             DB_COLUMN(is_rare).NotNull().Default("0"))
};

// A master table whose id carries no primary-key mark.
struct SampleKeyless {
    int id = 0;
    int follower_id = 0;

    DB_TABLE(SampleKeyless, DB_COLUMN(id).NotNull(), DB_COLUMN(follower_id).NotNull())
};

// One field of every supported type, for the bind and read tables.
struct SampleAllTypes {
    int record_id = 0;
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int16_t small = 0;
    std::uint16_t word = 0;
    int number = 0;
    SamplePlatform kind = SamplePlatform::Unknown;
    std::uint32_t unsigned_number = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    engine::DateTime when;
    Blob bytes;
    std::optional<int> maybe;
    int not_in_table = 7;  // not a column

    DB_TABLE(SampleAllTypes,
             DB_COLUMN(record_id).PrimaryKey().AutoIncrement(),
             DB_COLUMN(flag),
             DB_COLUMN(tiny),
             DB_COLUMN(byte),
             DB_COLUMN(small),
             DB_COLUMN(word),
             DB_COLUMN(number),
             DB_COLUMN(kind),
             DB_COLUMN(unsigned_number),
             DB_COLUMN(big),
             DB_COLUMN(ratio),
             DB_COLUMN(precise),
             DB_COLUMN(text),
             DB_COLUMN(when),
             DB_COLUMN(bytes),
             DB_COLUMN(maybe))
};

// A record with a field the database cannot store.
struct SampleUnsupported {
    int id = 0;
    std::vector<int> list;

    DB_TABLE(SampleUnsupported, DB_COLUMN(id).PrimaryKey(), DB_COLUMN(list))
};

}  // namespace game::testing
