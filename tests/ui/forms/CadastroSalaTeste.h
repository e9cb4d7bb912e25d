#pragma once
// A small room entry form for the browse window tests: it implements the entry-form
// interface with plain SQL on emrSala, and its "showing" runs the test's script instead
// of waiting for a user.
#include "ui/forms/IFormCadastro.h"

#include <QDialog>
#include <functional>

class TvdConnection;

class TfmrCadSalaTeste : public QDialog, public IFormCadastro {
    Q_OBJECT
public:
    explicit TfmrCadSalaTeste(QWidget* dono = nullptr) : QDialog(dono) { setObjectName(QStringLiteral("fmrCadSalaTeste")); }

    void SetModo(QChar modo) override { m_modo = modo; }
    QChar Modo() const override { return m_modo; }
    void SetChave(const QString& chave) override { m_chave = chave; }
    QString CampoChave() const override { return QStringLiteral("cdSala"); }
    QString Codigo() const override { return m_codigo; }
    QString Chave() const { return m_chave; }

    // Writes the room: a new one in mode I, the keyed one in mode A, deletes it in mode E.
    void Grava(TvdConnection& conexao, int numero, const QString& nome);

    // What the "user" does while the form is shown; the result is the dialog's.
    static inline std::function<int(TfmrCadSalaTeste&)> Roteiro;
    static inline int Aberturas = 0;
    int exec() override;

private:
    QChar m_modo;
    QString m_chave;
    QString m_codigo;
};
