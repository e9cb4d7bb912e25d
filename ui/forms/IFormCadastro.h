#pragma once
// What a browse window needs from the entry form it opens by name: the mode it works in
// ('I' insert, 'A' alter, 'E' exclude), the key of the record to alter or exclude, the key
// field it locates rows by, and the key of the record it saved. The entry forms implement it.
#include <QString>
#include <functional>

class IFormCadastro {
public:
    virtual ~IFormCadastro() = default;
    virtual void SetModo(QChar modo) = 0;
    virtual QChar Modo() const = 0;
    virtual void SetChave(const QString& chave) = 0;
    // The key column of the browse query (the same name in the entry form's table).
    virtual QString CampoChave() const = 0;
    // The key of the record saved by the last confirm; empty when nothing was saved.
    virtual QString Codigo() const = 0;
    // Called after a record was saved, with its key.
    std::function<void(const QString& chave)> AoGravar;
};
