// The park's news list in the saved-park format's layout, read and written as the game does.
#include <algorithm>
#include <cstring>

#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

namespace {

// Argument bytes that follow a format code in the text.
int ArgumentBytes(std::uint8_t code) {
    // The count leaves out the code byte itself, because the decoder's loop steps past that one on
    // its own. Codes not listed have no argument.
    switch (code) {
        case kFormatMoveX:
        case kFormatPalette:
            return 1;
        case kFormatNewlineXY:
            return 2;
        case kFormatInlineSprite:
            return 4;
        default:
            return 0;
    }
}

bool IsColour(std::uint8_t b) {
    return b >= kFirstColourCode && b <= kLastColourCode;
}

std::uint8_t* ArchiveRecord(std::uint8_t* park, int i) {
    return park + kNewsArchive + kNewsStride * i;
}

}  // namespace

NewsItem DecodeNewsRecord(const std::uint8_t* record) {
    NewsItem item;
    // A record of type 0 is empty and gives an item with empty text, which RecentNews drops.
    if (record[kNewsType] == 0) {
        return item;
    }
    const std::uint8_t* text = record + kNewsText;
    for (int i = 0; i < kNewsTextSize && text[i] != 0; ++i) {
        const std::uint8_t b = text[i];
        if (b == kMessageLineBreak || b == kFormatSmallLineBreak) {
            item.text += '\n';
        } else if (b < kFirstPrintableByte) {
            // With kFormatInlineSprite this adds 4 and the loop adds 1, so the next byte read is
            // the fifth after the code. An argument that runs past the text just ends the loop.
            i += ArgumentBytes(b);
        } else if (IsColour(b)) {
            // Only the first colour code sets the item's colour; later ones are dropped from the
            // text.
            if (item.colour == 0) {
                item.colour = b;
            }
        } else if (b < kFirstArgumentCode || b > kLastFormatCode) {
            item.text += static_cast<char>(b);
        }
    }
    return item;
}

void PushNews(std::uint8_t* park, const std::string& text, std::uint8_t colour) {
    int free = 0;
    while (free < kNewsArchiveCount && ArchiveRecord(park, free)[kNewsType] != 0) {
        ++free;
    }
    if (free == kNewsArchiveCount) {
        // Full: the oldest goes, the rest move up one.
        std::memmove(ArchiveRecord(park, 0), ArchiveRecord(park, 1),
                     static_cast<std::size_t>(kNewsStride) * (kNewsArchiveCount - 1));
        free = kNewsArchiveCount - 1;
    }
    std::uint8_t* record = ArchiveRecord(park, free);
    std::memset(record, 0, kNewsStride);
    record[kNewsType] = kNewsTypeText;
    record[kMessageColour] = colour;
    // The cut leaves zeros from the memset behind the text, and DecodeNewsRecord stops at the
    // first of them.
    const std::size_t length = std::min<std::size_t>(text.size(), kNewsTextSize - 2);
    for (std::size_t i = 0; i < length; ++i) {
        record[kMessageText + i] =
            text[i] == '\n' ? kMessageLineBreak : static_cast<std::uint8_t>(text[i]);
    }
}

std::vector<NewsItem> RecentNews(const std::uint8_t* park, int count) {
    std::vector<NewsItem> out;
    auto take = [&out, count](const std::uint8_t* record) {
        NewsItem item = DecodeNewsRecord(record);
        if (static_cast<int>(out.size()) < count && !item.text.empty()) {
            out.push_back(std::move(item));
        }
    };
    // The queue is read from slot 1 and ends at its first empty record.
    for (int i = 1; i < kNewsQueued; ++i) {
        const std::uint8_t* record = park + kMessageSlot + kNewsStride * i;
        if (record[kNewsType] == 0) {
            break;
        }
        take(record);
    }
    // PushNews fills the archive from the front, so walking backwards gives the newest first.
    // Empty records yield no text and are passed over.
    for (int i = kNewsArchiveCount - 1; i >= 0; --i) {
        take(park + kNewsArchive + kNewsStride * i);
    }
    return out;
}

}  // namespace vextor::sim
