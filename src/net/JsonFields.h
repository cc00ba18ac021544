#pragma once
// The JSON of the API's forms and responses: the field lists of framework/JsonFields.h with the
// database records among them (data/RecordJson.h).

#include "data/RecordJson.h"
#include "framework/JsonFields.h"
