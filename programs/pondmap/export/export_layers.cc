#include "export_layers.h"

#include <algorithm>
#include <iterator>

#include "numbertext.h"
#include "quote.h"

namespace {

constexpr std::string_view kNames[] = {"paths", "ponds", "pond_outlines", "vertices", "closest", "pairs"};

std::string knownNames() {
  std::string names;
  for (const std::string_view name : kNames) {
    if (!names.empty()) names += ',';
    names += name;
  }
  return names;
}

}  // namespace

std::string_view nameOf(Layer layer) { return kNames[static_cast<size_t>(layer)]; }

std::optional<std::vector<Layer>> layersNamed(std::string_view list, std::string& error) {
  std::vector<bool> chosen(std::size(kNames), list == "all");
  for (size_t start = 0; list != "all" && start <= list.size();) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, end - start);
    const auto* found = std::find(std::begin(kNames), std::end(kNames), name);
    if (found == std::end(kNames)) {
      error = joined({quoted(name), " is no layer; the layers are ", knownNames(), ", or all"});
      return std::nullopt;
    }
    chosen[static_cast<size_t>(found - std::begin(kNames))] = true;
    start = end + 1;
  }
  std::vector<Layer> layers;
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (chosen[i]) layers.push_back(static_cast<Layer>(i));
  }
  return layers;
}

std::vector<Layer> defaultLayers(bool withVertices) {
  std::vector<Layer> layers = {Layer::kPaths, Layer::kPonds, Layer::kPondOutlines, Layer::kClosest};
  if (withVertices) layers.insert(layers.begin() + 3, Layer::kVertices);
  return layers;
}

Layer layerOf(const Feature& feature) {
  switch (feature.kind) {
    case FeatureKind::kPath:
      return Layer::kPaths;
    case FeatureKind::kPond:
      return feature.shape == Shape::kPolygon ? Layer::kPonds : Layer::kPondOutlines;
    case FeatureKind::kVertex:
      return Layer::kVertices;
    case FeatureKind::kClosest:
      break;
  }
  return Layer::kClosest;
}
