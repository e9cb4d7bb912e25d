#pragma once
// The records an editable grid loads its rows from and writes typed rows back to. The grid
// knows records by position; a form adapts its own table (an instalment list, a work table).
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

class IvdDataSetGrade {
public:
    virtual ~IvdDataSetGrade() = default;
    virtual bool Ativo() const = 0;
    virtual int Registros() const = 0;
    virtual QString Texto(int registro, const QString& campo) const = 0;
    // A new record at the end; its position.
    virtual int Acrescenta() = 0;
    // Writes one record's fields at once (the post).
    virtual void Grava(int registro, const QMap<QString, QString>& campos) = 0;
};

// Records kept in memory (field names compared without case).
class TvdDataSetMemoria : public IvdDataSetGrade {
public:
    explicit TvdDataSetMemoria(QStringList campos = {}) : m_campos(std::move(campos)) {}
    bool Ativo() const override { return true; }
    int Registros() const override { return static_cast<int>(m_registros.size()); }
    QString Texto(int registro, const QString& campo) const override {
        if (registro < 0 || registro >= Registros()) return {};
        return m_registros[registro].value(campo.toUpper());
    }
    int Acrescenta() override {
        m_registros.emplace_back();
        return Registros() - 1;
    }
    void Grava(int registro, const QMap<QString, QString>& campos) override {
        if (registro < 0 || registro >= Registros()) return;
        for (auto it = campos.begin(); it != campos.end(); ++it) m_registros[registro][it.key().toUpper()] = it.value();
        ++gravacoes;
    }
    void Adiciona(const QMap<QString, QString>& campos) { Grava(Acrescenta(), campos), --gravacoes; }
    int gravacoes = 0;

private:
    QStringList m_campos;
    std::vector<QMap<QString, QString>> m_registros;
};
