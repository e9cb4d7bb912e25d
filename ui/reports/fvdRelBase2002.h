#pragma once
// The report-list windows: a tree of reports in groups at the left, the chosen report's
// filter page at the right, and the buttons Visualizar (screen), Imprimir (printer) and
// Configurar (print settings). TfvdRel2ListBase2002 adds a bar of group buttons that
// rebuilds the tree; TfmrRelBase makes those buttons the farm's production phases.
#include "ui/reports/fvdFormCustomRelGrafBase.h"

#include <QButtonGroup>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TfvdFormConfigRelGraf2002;
struct TGlobaisGranja;

class TfvdRelBase2002 : public TfvdFormCustomRelGrafBase {
    Q_OBJECT
public:
    explicit TfvdRelBase2002(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);

    // A group heading (parent null) or a report under a group; the page is the filter page's
    // object name shown when the report is chosen. A report whose access item (form name + "-" +
    // id + "-T") the user is denied is not added: null.
    QTreeWidgetItem* AdicionaItem(const QString& titulo, QTreeWidgetItem* grupo, const QString& pagina = {}, int id = -1);
    void MontaArvore();
    int ItemID() const;  // the chosen report's id, -1 when none
    void SelecionaItem(int id);  // chooses the report of that id, when the tree shows it
    // The print action of every source: busy guard, a report must be chosen, destination by source.
    void Imprime(QObject* origem);
    using TfvdFormCustomRelGrafBase::Imprime;
    // The report title without the program's name: what follows the first "-", trimmed; a title
    // without one (a linked report's) whole.
    static QString NomeHistorico(const QString& titulo);
    // A link text in a report: blue and underlined on screen, plain (black when asked) elsewhere.
    static void PintaLabelLink(TComponenteImpresso& c, bool pretoNaImpressao);
    void SetTituloTela(const QString& t);

    QTreeWidget* TreeView1 = nullptr;
    QLabel* lbTituloTela = nullptr;
    QLabel* lbRelatorioSelecionado = nullptr;
    QStackedWidget* vdPageControl1 = nullptr;
    QPushButton *btVisualizar = nullptr, *btImprimir = nullptr, *btConfig = nullptr, *btFechar = nullptr;

protected:
    virtual void CarregaRelatorios() {}
    // The settings button: the dialog's mode, what it shows when opened and what is taken back on OK.
    virtual QChar ModoConfiguracao() const { return QLatin1Char('R'); }
    virtual void btConfigvdOnAfterCreateForm(TfvdFormConfigRelGraf2002& d);
    virtual void btConfigvdOnAfterCloseForm(TfvdFormConfigRelGraf2002& d, bool confirmado);
    QWidget* m_barraTopo = nullptr;  // holds the group bar of the subclasses
    void MostraRelatorioSelecionado();
    // Called by Imprime after the destination is set (subclasses build their query and print).
    bool Ocupado() const { return m_ocupado; }

private:
    void configura();
    bool m_ocupado = false;
};

class TfvdRel2ListBase2002 : public TfvdRelBase2002 {
    Q_OBJECT
public:
    explicit TfvdRel2ListBase2002(QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    QAbstractButton* AdicionaBotaoGrupo(const QString& titulo, int tag);
    int GrupoSelecionado() const;  // the pressed button's tag, -1 when none
    QAbstractButton* BotaoGrupo(int tag) const;  // null when there is none
    void SelecionaGrupo(int tag);
    // Rebuilds the tree for the pressed button. Subclasses call it at the end of their own
    // constructor: while a base constructor runs, their CarregaRelatorios is not reached yet.
    void AtualizaGrupo() { GrupoMudou(); }
    // Every component of the template named in the list takes the visibility (missing ones are skipped).
    static void MostraComponentesRelatorio(TModeloRelatorio& m, const QStringList& nomes, bool visivel);

    QWidget* pnBotoes = nullptr;

protected:
    virtual void GrupoMudou();

private:
    QButtonGroup m_grupos;
};

// The farm's phase flags that decide which phase buttons a report list shows.
struct TFasesGranja {
    QString flReproducao = QStringLiteral("S"), flMaternidade = QStringLiteral("S"), flPreCreche = QStringLiteral("S"),
            flCreche = QStringLiteral("S"), flRecria = QStringLiteral("S"), flTerminacao = QStringLiteral("S");
    QString flSPS = QStringLiteral("C");
};
// The phase bar's left margin: 10 on a full-cycle farm, 100 on a nursery farm without
// pre-nursery or a finishing farm without rearing, else none.
int MargemBarraFases(const TGlobaisGranja& g);
// The phase buttons (tags 0 "PLANTEL" to 7 "GERAL") the farm shows.
QList<int> FasesVisiveis(const TFasesGranja& f);
// The phase last chosen in any phase bar (shared with the herd screens; 0 none).
quint8& UltimaFaseEscolhida();
// The first phase button to press: the last chosen one when shown, else the first shown.
int FaseInicial(const QList<int>& visiveis, quint8 ultima);

class TfmrRelBase : public TfvdRel2ListBase2002 {
    Q_OBJECT
public:
    explicit TfmrRelBase(const TFasesGranja& fases, QWidget* dono = nullptr, TvdConnection* conexao = nullptr);
    int CodigoFase() const { return m_fase; }
    QString NomeFase() const { return m_nomeFase; }

protected:
    void GrupoMudou() override;

private:
    int m_fase = 0;
    QString m_nomeFase;
    bool m_criado = false;
};
