#include <gtest/gtest.h>
#include "data/Database.h"
#include "data/Record.h"
