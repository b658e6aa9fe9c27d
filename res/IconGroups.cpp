/*
 * Constant icon tables, searched front to back by group number; the result points into the table
 * itself, so it has static lifetime and must not be freed.
 */
#include "IconGroups.h"

#include "resource.h"

namespace {

const IconImage kApplicationIcon[] = {
    {48, 4, "sweepdemo-48-4.png"},     {32, 4, "sweepdemo-32-4.png"},
    {24, 4, "sweepdemo-24-4.png"},     {16, 4, "sweepdemo-16-4.png"},
    {48, 8, "sweepdemo-48-8.png"},     {32, 8, "sweepdemo-32-8.png"},
    {24, 8, "sweepdemo-24-8.png"},     {16, 8, "sweepdemo-16-8.png"},
    {256, 32, "sweepdemo-256-32.png"}, {48, 32, "sweepdemo-48-32.png"},
    {32, 32, "sweepdemo-32-32.png"},   {24, 32, "sweepdemo-24-32.png"},
    {16, 32, "sweepdemo-16-32.png"},
};

const IconImage kSecondIcon[] = {
    {32, 4, "document-32-4.png"},
    {16, 4, "document-16-4.png"},
    {32, 8, "document-32-8.png"},
    {16, 8, "document-16-8.png"},
};

// Each span views one of the arrays above without copying it, so an image added there shows up
// here with no count to update.
const IconGroup kGroups[] = {
    {IDR_MAINFRAME, kApplicationIcon},
    {IDI_SECOND_ICON, kSecondIcon},
};

}  // namespace

const IconGroup* FindIconGroup(int id) {
    for (const IconGroup& group : kGroups) {
        if (group.id == id) return &group;
    }
    return nullptr;
}
