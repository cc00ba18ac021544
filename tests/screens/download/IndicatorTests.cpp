// The download indicator: the slider's range is the run's total, the label its position in percent.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "screens/download/DownloadIndicator.h"

namespace {

TEST(DownloadIndicator, TheLabelShowsTheSlidersPositionInPercentWithTwoDecimals) {
    struct Case {
        float total, progress;
        const char* label;
    };
    // 6 of 9 is 66.666…, so the label must round to 66.67, not cut off. A total of 0 must give
    // 0.00 rather than a division by zero, and 5 of 4 must stop at 100.00.
    for (const Case& c : {Case{9, 3, "33.33 %"}, Case{9, 6, "66.67 %"}, Case{8, 8, "100.00 %"},
                          Case{40, 17, "42.50 %"}, Case{3, 0, "0.00 %"}, Case{0, 0, "0.00 %"},
                          Case{4, 5, "100.00 %"}}) {
        SCOPED_TRACE(c.label);
        // Each case gets its own engine and indicator, so no range or position carries over from
        // the case before.
        engine::Engine engine;
        engine::GameObject* root = engine::GameObject::CreateUI("DownloadIndicator");
        auto* indicator = root->AddComponent<game::DownloadIndicator>();
        indicator->progressBar = engine::GameObject::CreateUI("ProgressBar", root->transform())->AddComponent<engine::Slider>();
        indicator->progressText = engine::GameObject::CreateUI("ProgressText", root->transform())->AddComponent<engine::Text>();
        indicator->SetTotalValue(c.total);
        indicator->SetProgressValue(c.progress);
        EXPECT_EQ(indicator->progressText->text, c.label);
        // Setting the progress must leave the range alone: after 5 of 4 the total is still 4.
        EXPECT_EQ(indicator->TotalValue(), c.total);
    }
}

}  // namespace
