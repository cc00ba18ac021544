/*
 * Keeps one process-wide list in which a layer's position is its drawing rank and its id a
 * separate key. Lookups scan the list from the front. A miss in NameToID or GetLayerValueFromID
 * gives 0, the same answer as for "Default", so IsValid is what tells an unknown id apart.
 */
#include "engine/SortingLayer.h"

#include <vector>

namespace engine {
namespace {
struct Layer {
    std::string name;
    int id;
};
std::vector<Layer>& Layers() {
    static std::vector<Layer> layers{{"Default", 0}};
    return layers;
}
}  // namespace

int SortingLayer::Define(std::string_view name) {
    auto& layers = Layers();
    for (auto& l : layers)
        if (l.name == name) return l.id;
    int id = layers.back().id + 1;
    // One pass is enough: an id at or above the candidate pushes it one higher, so the result ends
    // above all ids in use.
    for (auto& l : layers)
        if (l.id >= id) id = l.id + 1;
    layers.push_back({std::string(name), id});
    return id;
}

int SortingLayer::NameToID(std::string_view name) {
    for (auto& l : Layers())
        if (l.name == name) return l.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (auto& l : Layers())
        if (l.id == id) return l.name;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return static_cast<int>(i);
    return 0;
}

bool SortingLayer::IsValid(int id) {
    for (auto& l : Layers())
        if (l.id == id) return true;
    return false;
}

void SortingLayer::SetLayers(const std::vector<std::string>& namesAfterDefault) {
    auto& layers = Layers();
    layers.assign(1, Layer{"Default", 0});
    for (auto& n : namesAfterDefault)
        if (n != "Default") layers.push_back({n, static_cast<int>(layers.size())});
}

std::vector<std::string> SortingLayer::layers() {
    std::vector<std::string> out;
    for (auto& l : Layers()) out.push_back(l.name);
    return out;
}

}  // namespace engine
