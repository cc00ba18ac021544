#include "screens/home/BaseDrawerView.h"

#include "engine/GameObject.h"

namespace game {

void BaseDrawerView::Open(const Continuation& continuation) {
    gameObject()->SetActive(true);
    Init();
    isInit = true;
    if (continuation) continuation();
}

void BaseDrawerView::ChangeOpen(const Continuation& continuation) {
    gameObject()->SetActive(true);
    if (!isInit) {
        Init();
        isInit = true;
    }
    ChangeInit();
    if (continuation) continuation();
}

void BaseDrawerView::ChangeClose(const Continuation& continuation) {
    ChangeFinish();
    gameObject()->SetActive(false);
    if (continuation) continuation();
}

void BaseDrawerView::Close(const Continuation& continuation) {
    gameObject()->SetActive(false);
    if (continuation) continuation();
    isInit = false;
}

}  // namespace game
