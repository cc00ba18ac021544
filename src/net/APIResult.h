#pragma once
#include "net/APIBasicResult.h"

namespace game {

// The envelope of one endpoint: the common fields and "response_data" of the endpoint's Response.
template <class T>
class APIResult : public APIBasicResult {
public:
    T response_data{};

    const T& ResponseData() const { return response_data; }

protected:
    void ReadFields(const ojson& json) override {
        APIBasicResult::ReadFields(json);
        auto it = json.find("response_data");
        if (it != json.end() && !it->is_null()) FromJson(*it, response_data, "response_data");
    }
    void ResetFields() override {
        APIBasicResult::ResetFields();
        response_data = T{};
    }
};

}  // namespace game
