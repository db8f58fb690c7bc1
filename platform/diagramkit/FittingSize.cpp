#include "platform/diagramkit/FittingSize.h"

int LargestFittingSize(int smallest, int largest, const std::function<bool(int size)>& fits)
{
    if (largest <= smallest || fits(largest))
        return largest;
    // smallest is taken whether it fits or not; largest does not fit.
    int low = smallest;
    int high = largest;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}
