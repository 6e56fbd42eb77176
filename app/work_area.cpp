#include "work_area.h"

#include <algorithm>

using namespace FX;

void placeInWorkArea(FXTopWindow* window, FXScrollWindow* scroller, FXint minWidth, FXint minHeight) {
  const WorkArea area = workAreaFor(window);
  const FXint roomX = area.roomWidth(), roomY = area.roomHeight();
  FXint width = std::max(minWidth, scroller->contentWindow()->getDefaultWidth());
  FXint height = std::max(minHeight, scroller->contentWindow()->getDefaultHeight());
  // where one way is cut, room for its scroll bar the other way, if the screen has it
  if (height > roomY) width += scroller->verticalScrollBar()->getDefaultWidth();
  if (width > roomX) height += scroller->horizontalScrollBar()->getDefaultHeight();
  width = std::min(width, roomX);
  height = std::min(height, roomY);
  // centred in the work area with its frame; the toolkit places the window itself, inside the frame
  window->position(area.x + area.left + (roomX - width) / 2, area.y + area.top + (roomY - height) / 2, width, height);
}
