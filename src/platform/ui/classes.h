#pragma once
// The object model the windows are written against: every component has a Name, an
// Owner that frees it, and a class name that can be tested exactly (as the control
// tables do) or with its descendants (InheritsFrom).
#include <QString>
#include <functional>
#include <typeinfo>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
    // The most derived class's own name ("TEdit", "TF_Titulo_Pagar").
    QString ClassName() const;
    // Exact class, descendants not counted.
    template <class T>
    bool ClassIs() const
    {
        return typeid(*this) == typeid(T);
    }
    // The class or any descendant.
    template <class T>
    bool InheritsFrom() const
    {
        return dynamic_cast<const T *>(this) != nullptr;
    }
};

// Descendant test on any pointer, null-safe: Is<TCustomEdit>(c).
template <class T, class U>
bool Is(const U *obj)
{
    return obj && dynamic_cast<const T *>(obj) != nullptr;
}
template <class T, class U>
bool IsExactly(const U *obj)
{
    return obj && typeid(*obj) == typeid(T);
}

QString DemangledClassName(const std::type_info &info);

using TNotifyEvent = std::function<void(TObject *Sender)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent *AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    QString Name() const { return FName; }
    // Names are unique among one owner's components (letter case ignored).
    virtual void SetName(const QString &Value);
    TComponent *Owner() const { return FOwner; }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent *Components(int Index) const { return FComponents.at(size_t(Index)); }
    // Owned component by name, letter case ignored; null when none.
    TComponent *FindComponent(const QString &AName) const;
    void InsertComponent(TComponent *AComponent);
    void RemoveComponent(TComponent *AComponent);

    int Tag = 0;

    // Frees the component the way the windows expect: destruction events first
    // (a window's OnDestroy sees its controls whole), then the object.
    void Free();
    // Runs before the object is torn down; a window fires OnDestroy here.
    virtual void BeforeDestruction() {}
    // Sets a text property by its name (translation components use this); false when
    // the component has no such property.
    virtual bool SetTextProperty(const QString &Property, const QString &Value);
    virtual QString TextProperty(const QString &Property) const;

protected:
    void DestroyComponents();
    bool FDestroying = false;
    bool FBeforeDestructionDone = false;

private:
    QString FName;
    TComponent *FOwner = nullptr;
    std::vector<TComponent *> FComponents;
};

template <class T>
T *FindComponentAs(const TComponent *Owner, const QString &Name)
{
    return dynamic_cast<T *>(Owner->FindComponent(Name));
}
