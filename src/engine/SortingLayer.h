#pragma once
#include <string>
#include <string_view>

namespace engine {

// The drawing layers shared by canvases and renderers. Layers draw in the order they were
// defined; "Default" (id 0) is always there and comes first. Ids are given at definition.
struct SortingLayer {
    // Defines a layer after the existing ones and returns its id (the existing id when the name is
    // already defined).
    static int Define(std::string_view name);
    // The id of a layer name; 0 for an unknown name.
    static int NameToID(std::string_view name);
    // The name of an id; empty for an unknown id.
    static std::string IDToName(int id);
    // The drawing rank of a layer: 0 for "Default", then 1, 2, ... in definition order; 0 for an
    // unknown id.
    static int GetLayerValueFromID(int id);
};

}  // namespace engine
