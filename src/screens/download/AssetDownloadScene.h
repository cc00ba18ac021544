#pragma once

namespace game {

// The download screen "AssetDownload" (AssetDownloadSceneController), built by code and registered with
// the scene registry: the UI root "AssetDownload" with its canvas, raycaster and layer wishes (only the
// device-information bar), and below it the indicator "DownloadIndicator" with its slider
// "ProgressBar" (fill "Fill") and its label "ProgressText".
struct AssetDownloadScene {
    static void Register();
};

}  // namespace game
