#pragma once
// The notes centre's filter: the period of the saved-filter dialog and one note, kept in the
// user's evdFiltroCentralNotas row of the farm.
#include "ui/forms/TfvdFiltroBaseData.h"

class TGroupBox;
class TvdRadioButton;
class TvdSearch;
class TvdStaticText;

inline const QString MsgFiltroNotaEspecifica = QStringLiteral(
    "Para filtrar os lançamentos financeiros por uma nota específica, você precisa informar o número da nota.");

class TfvdFiltroCentralNotas : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfvdFiltroCentralNotas(QWidget* parent = nullptr);

    TGroupBox* gbNota = nullptr;
    TvdRadioButton* raTodasNotas = nullptr;
    TvdRadioButton* raNotaEspecifica = nullptr;
    TvdStaticText* stNota = nullptr;
    TvdSearch* seNota = nullptr;

    void DefineTabelaFiltro() override;
    void CarregaFiltro() override;
    void ValidaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;
    void seNotaExit();

protected:
    void FormCreate() override;
};

class TfmrFiltroCentralNotas : public TfvdFiltroCentralNotas {
    Q_OBJECT
public:
    explicit TfmrFiltroCentralNotas(QWidget* parent = nullptr);
};
