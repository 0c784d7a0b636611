#pragma once

// Where the record that stood at `index` stands afterwards: -1 if it was removed. A negative index stays as it is.
namespace lumivesta {

constexpr int indexAfterRemoval(int index, int removed)
{
    return index == removed ? -1 : index > removed ? index - 1 : index;
}

constexpr int indexAfterMove(int index, int from, int to)
{
    if (index == from)
        return to;
    const int without = indexAfterRemoval(index, from);
    return without >= to ? without + 1 : without;
}

}  // namespace lumivesta
