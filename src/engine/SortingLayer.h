#pragma once
#include <string>
#include <string_view>
#include <vector>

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
    static bool IsValid(int id);
    // Replaces every layer after "Default" with these, as ids 1, 2, ... in drawing order.
    static void SetLayers(const std::vector<std::string>& namesAfterDefault);
    // The layer names in drawing order, "Default" first.
    static std::vector<std::string> layers();
};

}  // namespace engine
