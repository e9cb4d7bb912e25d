#pragma once
// The herd screen's grid filters: the period of the user's row in emrFiltro (the last N days,
// a date window or none) and, per dialog, one sow, one male or one lot. Confirming writes the
// row (made first when the opener did not make it), reads it back into qyFiltro and closes
// with OK; the herd screen then lists again from that row.
#include "ui/forms/TfvdFiltroBaseData.h"

class QAction;
class QGroupBox;
class QMenu;
class TvdLabel;
class TvdRadioButton;
class TvdSearch;

// The herd wording of the period refusals.
inline const QString MsgFiltroManejoUltimosDias = QStringLiteral(
    "Para filtrar os lançamentos de manejo dos últimos dias, você precisa informar quantos dias para trás deseja visualizar.");
inline const QString MsgFiltroManejoPeriodo = QStringLiteral(
    "Para filtrar os lançamentos de manejo dentro de um período específico, você precisa informar a data inicial e/ou a data "
    "final.");
inline const QString MsgFiltroManejoMatriz =
    QStringLiteral("Para filtrar os lançamentos de manejo por uma matriz específica, você precisa informar a matriz.");
inline const QString MsgFiltroManejoReprodutor =
    QStringLiteral("Para filtrar os lançamentos de manejo por um %p específico, você precisa informar o %p.");
inline const QString MsgFiltroManejoLote =
    QStringLiteral("Para filtrar os lançamentos de manejo por um lote específico, você precisa informar o lote.");

class TfmrFiltroBaseData : public TfvdFiltroBaseData {
    Q_OBJECT
public:
    explicit TfmrFiltroBaseData(QWidget* parent = nullptr);

    TvdLabel* lbUltimosDias2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* calGregoriano = nullptr;
    QAction* calCorrido = nullptr;

    void DefineTabelaFiltro() override;
    void ValidaFiltro() override;
    // The session's calendar kind: Gregorian dates or running day numbers.
    void calGregorianoClick();
    void calCorridoClick();

protected:
    void FormCreate() override;
    void MontaFiltro() override;
    // The group under the period that a subclass fills, and the dialog grown to hold it.
    QGroupBox* NovoGrupo(const QString& titulo, int altura);
};

// One animal of the farm (sow or male) by either identification: two lookups kept in step.
class TfmrFiltroAnimal : public TfmrFiltroBaseData {
    Q_OBJECT
public:
    TvdRadioButton* raTodos = nullptr;
    TvdRadioButton* raEspecifico = nullptr;
    TvdLabel* stAnimal = nullptr;
    TvdSearch* seID1 = nullptr;
    TvdSearch* seID2 = nullptr;
    TvdLabel* stBarra = nullptr;

    void CarregaFiltro() override;
    void ValidaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;
    // The chosen animal's code; empty for "all" or a blank lookup.
    QString CodigoEscolhido() const;
    // Leaving the first lookup: "specific" when it holds an animal, else "all".
    void seID1Exit();
    // After a lookup chose (or lost) its animal the other follows, without calling back.
    void SincronizaDe(TvdSearch* origem);

protected:
    // nomesTraduzidos: the identification names in the farm's language, else as the farm stores them.
    TfmrFiltroAnimal(QWidget* parent, const QString& tabela, const QString& chave, const QString& todos, const QString& especifico,
                     const QString& mensagem, bool nomesTraduzidos);
    // The name of identification 1 or 2 in the label and the lookups' columns.
    QString NomeIdentificacao(int id) const;
    QString m_tabela, m_chave, m_mensagem;
    bool m_nomesTraduzidos = true;
};

class TfmrFiltroMatriz : public TfmrFiltroAnimal {
    Q_OBJECT
public:
    explicit TfmrFiltroMatriz(QWidget* parent = nullptr);
    TvdRadioButton*& raTodasMatrizes = raTodos;
    TvdRadioButton*& raMatrizEspecifica = raEspecifico;
    TvdSearch*& seMatrizID1 = seID1;
    TvdSearch*& seMatrizID2 = seID2;
};

class TfmrFiltroReprodutor : public TfmrFiltroAnimal {
    Q_OBJECT
public:
    explicit TfmrFiltroReprodutor(QWidget* parent = nullptr);
    TvdRadioButton*& raTodosReprodutores = raTodos;
    TvdRadioButton*& raReprodutorEspecifico = raEspecifico;
    TvdSearch*& seReprodutorID1 = seID1;
    TvdSearch*& seReprodutorID2 = seID2;
};

class TfmrFiltroLote : public TfmrFiltroBaseData {
    Q_OBJECT
public:
    explicit TfmrFiltroLote(QWidget* parent = nullptr);

    TvdRadioButton* raTodosLotes = nullptr;
    TvdRadioButton* raLoteEspecifico = nullptr;
    TvdSearch* seLote = nullptr;

    void CarregaFiltro() override;
    void ValidaFiltro() override;
    void GravaFiltroComplementar() override;
    void LimpaCampos() override;
    void seLoteExit();

protected:
    void FormShow() override;
};
