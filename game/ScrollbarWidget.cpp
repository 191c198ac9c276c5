/*
 * Paints a scroll bar as its thumb image alone, whose own height is the thumb size, so a null
 * image gives 0 and draws nothing.
 */
#include "game/ScrollbarWidget.h"

#include "framework/Graphics.h"
#include "media/EmberImage.h"

namespace Ember {

CScrollbarWidget::CScrollbarWidget(int id, ScrollListener* listener, EmberImage* thumbImage)
    : ScrollbarWidget(id, listener), thumbImage(thumbImage) {}

int CScrollbarWidget::GetThumbSize() {
    return thumbImage != nullptr ? thumbImage->GetHeight() : 0;
}

void CScrollbarWidget::Draw(Graphics& g) {
    if (thumbImage == nullptr) return;
    // Colouring is switched off again after the draw, or later images would be tinted too.
    const bool faded = alpha != 1.0f;
    if (faded) {
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    }
    g.DrawImageStretched(thumbImage, 0, GetThumbPosition(), thumbImage->GetWidth(), thumbImage->GetHeight());
    if (faded) g.SetColorizeImages(false);
}

} // namespace Ember
