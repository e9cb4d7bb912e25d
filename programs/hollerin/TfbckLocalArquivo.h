#pragma once
// "Alterar local do arquivo": the folder of the database file, and the server and its port, of
// the edition's section of BD_CONFIG.ini. Confirmar writes them (GravaLocalBanco) and closes with OK.
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QString>
#include <functional>

class TvdEdit;
class TvdStaticText;

class TfbckLocalArquivo : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    TfbckLocalArquivo(const QString& secao, const QString& nomeArquivo, QWidget* parent = nullptr);

    TvdStaticText* lbNomeArq = nullptr;
    TvdEdit* edArquivo = nullptr;
    TvdBitBtn* btPasta = nullptr;
    QWidget* pnFirebird = nullptr;
    TvdEdit* edtLocal = nullptr;
    TvdEdit* edtPorta = nullptr;

    // The database file the folder button gives (a dialog asks unless a test answers; empty: cancelled).
    std::function<QString(const QString& pastaInicial, const QString& filtro)> EscolheArquivo;

    void btPastaClick();
    void btConfirmarClick() override;

private:
    QString m_secao;
    QString m_nomeArquivo;
};
