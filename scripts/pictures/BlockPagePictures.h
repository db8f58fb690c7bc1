#pragma once

// The pictures of the control-logic blocks' property pages
// (Models/system/pictures): the kind's formula on white, which the pages
// show as transparent.

#include <QImage>

#include <vector>

struct BlockPagePicture {
    const char* file;
    const char* formula;
};

const std::vector<BlockPagePicture>& BlockPagePictures();
QImage RenderBlockPagePicture(const BlockPagePicture& picture);
