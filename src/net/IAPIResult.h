#pragma once
#include <string>

namespace game {

// A parsed response of the API.
class IAPIResult {
public:
    virtual ~IAPIResult() = default;
    // Takes the response body and fills the result from it.
    virtual void SetText(const std::string& text) = 0;
    virtual bool HasError() const = 0;
};

}  // namespace game
