#pragma once
// What the SOAP registries keep their entries with: views of the texts registered, and an
// index of entry numbers.
#include <QList>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

// A registered text is kept as a view: a table's literal where it lies, a string with text
// of its own held here (as long as the registry). A string's view stays valid once the
// string is held, so a registry can look at a registration before deciding to keep it.
class TSoapTexts {
public:
    static QStringView View(const QString &Text)
    {
        return Text.isNull() ? QStringView() : QStringView(Text.constData(), Text.size());
    }
    template <class... TText>
    void Hold(const TText &...Texts)
    {
        (HoldOne(Texts), ...);
    }
    QStringView Keep(const QString &Text)
    {
        HoldOne(Text);
        return View(Text);
    }
    // The view as a string, without a copy; a null view gives a null string.
    static QString Text(QStringView View)
    {
        return View.isNull() ? QString() : QString::fromRawData(View.data(), View.size());
    }

private:
    QList<QString> FHeld;
    void HoldOne(const QString &Text)
    {
        if (Text.data_ptr().isMutable())
            FHeld.append(Text);
    }
};

// Appends Item to the chain that starts at First (its items linked through Next) unless an
// item of the chain has its name; true when it was appended.
template <class TItem>
bool AppendUnlessNamed(std::vector<TItem> &Items, int &First, const TItem &Item)
{
    int *Link = &First;
    for (int I = *Link; I >= 0; I = *Link) {
        if (Items[size_t(I)].Name == Item.Name)
            return false;
        Link = &Items[size_t(I)].Next;
    }
    *Link = int(Items.size());
    Items.push_back(Item);
    return true;
}

// An open-addressed index of entry numbers. The slots hold only the numbers (and their
// keys' hashes); the caller hashes its key and recognises its own entries, so no key is
// copied, and once room is made an insert allocates nothing.

class TSoapIndex {
public:
    // Room for Count entries in all.
    void Reserve(size_t Count)
    {
        size_t Size = 16;
        while (Size < 2 * Count)
            Size *= 2;
        if (Size > FSlots.size())
            Rehash(Size);
    }

    // The entry Matches accepts among those filed under Hash, or -1.
    template <class Match>
    int Find(size_t Hash, Match &&Matches) const
    {
        if (FSlots.empty())
            return -1;
        const size_t Mask = FSlots.size() - 1;
        for (size_t I = size_t(uint32_t(Hash)) & Mask;; I = (I + 1) & Mask) {
            const TSlot &S = FSlots[I];
            if (S.Entry < 0)
                return -1;
            if (S.Hash == uint32_t(Hash) && Matches(S.Entry))
                return S.Entry;
        }
    }

    // Files Entry under Hash; the caller has made sure no entry of its key is filed.
    void Insert(size_t Hash, int Entry)
    {
        MakeRoom();
        Place({Entry, uint32_t(Hash)});
        ++FCount;
    }

    // The entry Matches accepts among those filed under Hash; else the one New() makes,
    // filed there. One probe for both.
    template <class Match, class Make>
    int FindOrInsert(size_t Hash, Match &&Matches, Make &&New)
    {
        MakeRoom();
        const size_t Mask = FSlots.size() - 1;
        size_t I = size_t(uint32_t(Hash)) & Mask;
        for (; FSlots[I].Entry >= 0; I = (I + 1) & Mask)
            if (FSlots[I].Hash == uint32_t(Hash) && Matches(FSlots[I].Entry))
                return FSlots[I].Entry;
        FSlots[I] = {New(), uint32_t(Hash)};
        ++FCount;
        return FSlots[I].Entry;
    }

    // A well-spread hash of an address (its low bits are alignment).
    static size_t Address(const void *P)
    {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(P)) * 0x9E3779B97F4A7C15ULL) >> 32);
    }

private:
    struct TSlot {
        int Entry = -1;
        uint32_t Hash = 0;
    };
    std::vector<TSlot> FSlots; // a power of two, at most half filled
    size_t FCount = 0;

    void MakeRoom()
    {
        if (2 * (FCount + 1) > FSlots.size())
            Rehash(FSlots.empty() ? 16 : 2 * FSlots.size());
    }
    void Place(TSlot Slot)
    {
        const size_t Mask = FSlots.size() - 1;
        size_t I = size_t(Slot.Hash) & Mask;
        while (FSlots[I].Entry >= 0)
            I = (I + 1) & Mask;
        FSlots[I] = Slot;
    }
    void Rehash(size_t Size)
    {
        std::vector<TSlot> Old(Size);
        Old.swap(FSlots);
        for (const TSlot &S : Old)
            if (S.Entry >= 0)
                Place(S);
    }
};
