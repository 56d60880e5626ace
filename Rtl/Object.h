#pragma once

// The root of every class hierarchy in the project: a polymorphic base so that
// `Sender` parameters can be any object and `is` tests are dynamic_casts.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};
