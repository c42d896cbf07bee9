#include "platform/render/DamageRegions.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

long long Area(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

bool Empty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// Positions (into matched) of the longest strictly increasing run of
// values, skipping -1.
std::vector<size_t> LongestIncreasing(const std::vector<long long>& matched) {
    std::vector<size_t> tails;      // index into matched of the smallest tail of each length
    std::vector<long long> prev(matched.size(), -1);
    for (size_t i = 0; i < matched.size(); ++i) {
        if (matched[i] < 0) continue;
        auto it = std::lower_bound(tails.begin(), tails.end(), matched[i],
                                   [&](size_t t, long long v) { return matched[t] < v; });
        if (it != tails.begin()) prev[i] = static_cast<long long>(*(it - 1));
        if (it == tails.end()) tails.push_back(i);
        else *it = i;
    }
    std::vector<size_t> run;
    if (tails.empty()) return run;
    for (long long i = static_cast<long long>(tails.back()); i >= 0; i = prev[static_cast<size_t>(i)])
        run.push_back(static_cast<size_t>(i));
    std::reverse(run.begin(), run.end());
    return run;
}

// What joining two rectangles into one adds to the area drawn (less than
// nothing where they overlap).
long long JoinCost(const PixelRect& a, const PixelRect& b) {
    return Area(DamageRegions::Union(a, b)) - Area(a) - Area(b);
}

// Joins rectangles that follow each other in the order of their top edges,
// the pair that adds the least first, until at most count remain: a few
// steps per rectangle, where trying every pair would take the square of
// their number at each step (a wipe's ramp gives a rectangle per band of
// the picture it crosses).
void JoinNeighbours(std::vector<PixelRect>& rects, size_t count) {
    std::sort(rects.begin(), rects.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const size_t n = rects.size();
    // A list through the rectangles left, and the cost of joining each to
    // the one after it.
    std::vector<size_t> next(n), prev(n);
    std::vector<long long> cost(n, 0);
    for (size_t i = 0; i < n; ++i) {
        next[i] = i + 1;
        prev[i] = i - 1; // the first has none: past the end
        if (i + 1 < n) cost[i] = JoinCost(rects[i], rects[i + 1]);
    }
    std::vector<bool> gone(n, false);
    for (size_t left = n; left > count; --left) {
        size_t best = n;
        for (size_t i = 0; i < n; i = next[i])
            if (next[i] < n && (best == n || cost[i] < cost[best])) best = i;
        const size_t j = next[best];
        rects[best] = DamageRegions::Union(rects[best], rects[j]);
        gone[j] = true;
        next[best] = next[j];
        if (next[j] < n) prev[next[j]] = best;
        if (next[best] < n) cost[best] = JoinCost(rects[best], rects[next[best]]);
        if (prev[best] < n) cost[prev[best]] = JoinCost(rects[prev[best]], rects[best]);
    }
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i)
        if (!gone[i]) rects[kept++] = rects[i];
    rects.resize(kept);
}

} // namespace

bool DamageRegions::Overlap(const PixelRect& a, const PixelRect& b) {
    return !Empty(a) && !Empty(b) && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool DamageRegions::Contains(const PixelRect& o, const PixelRect& i) {
    return i.x >= o.x && i.y >= o.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h;
}

PixelRect DamageRegions::Union(const PixelRect& a, const PixelRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void DamageRegions::Merge(std::vector<PixelRect>& rects, int maxCount) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), Empty), rects.end());
    constexpr size_t FEW = 32;
    if (rects.size() > FEW) JoinNeighbours(rects, std::max(FEW, static_cast<size_t>(std::max(maxCount, 1))));
    while (rects.size() > 1) {
        // Overlapping rectangles are always joined (their common part would
        // be drawn twice), as is a pair whose union costs nothing more;
        // beyond maxCount, the pair whose union adds the least.
        size_t bestA = 0, bestB = 1;
        long long bestCost = -1;
        bool must = false;
        for (size_t a = 0; a < rects.size() && !must; ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const long long cost = JoinCost(rects[a], rects[b]);
                if (Overlap(rects[a], rects[b]) || cost <= 0) {
                    bestA = a;
                    bestB = b;
                    must = true;
                    break;
                }
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        if (!must && static_cast<int>(rects.size()) <= maxCount) break;
        rects[bestA] = Union(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + static_cast<long>(bestB));
    }
}

std::vector<DamageRegions::Partly> DamageRegions::PartlyChanged(const std::vector<DrawCommand>& now) {
    std::vector<Partly> partly;
    for (size_t i = 0; i < now.size(); ++i) {
        if (!now[i].texture || !now[i].texture->changedFrom()) continue;
        Partly p;
        p.call = i;
        if (now[i].KeyBefore(p.keyBefore, p.where)) partly.push_back(std::move(p));
    }
    return partly;
}

std::vector<PixelRect> DamageRegions::Between(const std::vector<Drawn>& before, const std::vector<DrawCommand>& now,
                                              const std::vector<uint64_t>& keys, const std::vector<Partly>& partly) {
    // Each call of this frame takes the earliest unused call of the last
    // frame with its key, or else with the key it had before its texture
    // changed in parts.
    // The last frame's calls sorted by key, then by position: the calls
    // with one key sit together, earliest first, and taken[g] counts those
    // of the group starting at g already taken. (A frame records hundreds
    // of calls; one sort costs less than a table of lists.)
    std::vector<std::pair<uint64_t, size_t>> byKey(before.size());
    for (size_t i = 0; i < before.size(); ++i) byKey[i] = {before[i].key, i};
    std::sort(byKey.begin(), byKey.end());
    std::vector<size_t> taken(byKey.size(), 0);
    std::vector<long long> matched(now.size(), -1);
    std::vector<const Partly*> matchedBefore(now.size(), nullptr);
    auto take = [&](size_t i, uint64_t key) {
        auto group = std::lower_bound(byKey.begin(), byKey.end(), std::pair<uint64_t, size_t>{key, 0});
        if (group == byKey.end() || group->first != key) return false;
        const size_t g = static_cast<size_t>(group - byKey.begin());
        const size_t at = g + taken[g];
        if (at >= byKey.size() || byKey[at].first != key) return false;
        matched[i] = static_cast<long long>(byKey[at].second);
        ++taken[g];
        return true;
    };
    size_t next = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        while (next < partly.size() && partly[next].call < i) ++next;
        if (take(i, keys[i])) continue;
        if (next < partly.size() && partly[next].call == i && take(i, partly[next].keyBefore))
            matchedBefore[i] = &partly[next];
    }
    std::vector<bool> keptNow(now.size(), false), keptBefore(before.size(), false);
    for (size_t i : LongestIncreasing(matched)) {
        keptNow[i] = true;
        keptBefore[static_cast<size_t>(matched[i])] = true;
    }
    std::vector<PixelRect> rects;
    for (size_t i = 0; i < now.size(); ++i) {
        if (!keptNow[i]) rects.push_back(now[i].bounds);
        else if (matchedBefore[i]) rects.insert(rects.end(), matchedBefore[i]->where.begin(), matchedBefore[i]->where.end());
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!keptBefore[i]) rects.push_back(before[i].bounds);
    Merge(rects);
    // A call drawn only in part would not give the pixels drawing it whole
    // gives: the region grows to hold it, until no such call is cut.
    bool grown = true;
    while (grown && !rects.empty()) {
        grown = false;
        for (const DrawCommand& c : now) {
            if (c.clipExact || Empty(c.bounds)) continue;
            for (PixelRect& r : rects)
                if (Overlap(r, c.bounds) && !Contains(r, c.bounds)) {
                    r = Union(r, c.bounds);
                    grown = true;
                }
        }
        if (grown) Merge(rects);
    }
    return rects;
}

} // namespace platform
