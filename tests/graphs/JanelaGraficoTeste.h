/*
 * Builds a test bench for the analysis window: a small set of tables, a concrete window that reads
 * them, and a helper that finds its buttons. The fixture creates and fills the tables first, then
 * opens a window on the same connection. Both graph builders let the base class run first, then
 * reopen their query with fixed SQL, and they leave counters behind for a test to read. The
 * switches on the window are read when a graph is built, so a test sets them before the build they
 * should affect.
 */
#pragma once
// The analysis window frame with a small subclass on a real farm database: two phases, two
// tree items, period buttons "Mês", "Ano" and "Banda", grouped buttons "Ordem" and "Causa"
// (with a sub-graph menu). The period query reads monthly values of a table of the test
// (TesteGraficoMes) within the screen's period; the grouped one a table of categories.
#include "graphs/base/fvdGraficoBase2009.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "support/BancoFazenda.h"
#include "ui/controls/TvdPageBtn.h"

#include <QApplication>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Handling one event can post others, such as a repaint after a resize, so several passes run. The
// fixed count keeps a repeating timer from holding the test.
inline void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class TJanelaTeste : public TfvdGraficoBase2009 {
public:
    // The menu is created first because ConfiguraTelaGrafico hands it to the "Causa" button.
    // Virtual calls made from this body reach the overrides of this class, since its base part is
    // complete by then.
    explicit TJanelaTeste(TvdConnection& c) : TfvdGraficoBase2009(nullptr, &c) {
        menuCausa = new QMenu(this);
        const char* subs[] = {"Por causa", "Por grupo", "Por fase"};
        for (int i = 0; i < 3; ++i) menuCausa->addAction(QString::fromUtf8(subs[i]))->setProperty("Tag", i + 1);
        AdicionaBotaoGrupo(QStringLiteral("MATERNIDADE"), 2);
        AdicionaBotaoGrupo(QStringLiteral("CRECHE"), 4);
        DiasBanda = QStringLiteral("7");
        CarregaPeriodoPadrao();
        SelecionaGrupo(2);
    }
    QMenu* menuCausa = nullptr;
    // When set, the next period build reads a table that SetUp does not create. The grouped build
    // ignores it.
    bool falha = false;
    // Only the value 2 adds the second series, "Outros"; anything else leaves one.
    int camposValor = 1;
    // Builds count only when the graph exists. The step comes before the query opens, so a build
    // whose query fails is counted too.
    int montagensPeriodo = 0, montagensAgrupado = 0;
    // what the period builder gives the graph
    TMeta meta;
    bool barraProgresso = false;
    struct TPeriodoFiltrado {
        int periodo, ano;
        bool redesenha;
    };
    QList<TPeriodoFiltrado> periodosFiltrados;
    using TfvdGraficoBase2009::AtualizaTextoFila;
    using TfvdGraficoBase2009::FilaImpressao;
    // a station without a printer
    bool semImpressora = false;
    // The flag can only take the printer away; when it is off, the answer is still that of the
    // base class.
    bool ExisteImpressora() const override { return !semImpressora && TfvdGraficoBase2009::ExisteImpressora(); }

protected:
    void CarregaRelatorios() override {
        QTreeWidgetItem* g = AdicionaItem(QStringLiteral("Índices"), nullptr);
        AdicionaItem(QStringLiteral("Mortalidade"), g, {}, 10);
        AdicionaItem(QStringLiteral("Desmamados"), g, {}, 11);
    }
    // Tag 1 is used on both bars, for "Mês" and for "Ordem", so a lookup by tag needs the bar as
    // well, as in Botao.
    void ConfiguraTelaGrafico() override {
        LimpaBarraBotoes(vdPanelBarGrafPeriodo);
        CriaBotaoGrafico(vdPanelBarGrafPeriodo, QStringLiteral("Mês"), 1);
        CriaBotaoGrafico(vdPanelBarGrafPeriodo, QStringLiteral("Ano"), 4);
        CriaBotaoGrafico(vdPanelBarGrafPeriodo, QStringLiteral("Banda"), 6);
        FinalizaBarraBotoes(vdPanelBarGrafPeriodo);
        CriaBotaoGrafico(vdPanelBarGrafAgrupado, QStringLiteral("Ordem"), 1);
        CriaBotaoGraficoPopup(vdPanelBarGrafAgrupado, QStringLiteral("Causa"), 2, menuCausa);
    }
    void MontaGraficoPeriodo() override {
        TfvdGraficoBase2009::MontaGraficoPeriodo();
        if (!GraficoPeriodo()) return;
        ++montagensPeriodo;
        TObjetoGrafico& g = *GraficoPeriodo();
        // Turns a date into year * 100 + month, so that a range can cross a year end: November
        // 2008 gives 200811 and March 2009 gives 200903. An invalid date gives 0, which leaves the
        // range open below when it is the start and matches no row of the table when it is the
        // end.
        const auto mes = [](const QDate& d) { return NumeroSQL(d.isValid() ? d.year() * 100 + d.month() : 0, 0); };
        qyGrafPeriodo->Close();
        qyGrafPeriodo->SQL() = QStringList{falha ? QStringLiteral("SELECT Ano, Periodo, Valor FROM TabelaQueNaoExiste")
                                                 : QStringLiteral("SELECT Ano, Periodo, Valor, Outro, Valor * 2 AS Percentual FROM TesteGraficoMes WHERE Ano * 100 + Periodo BETWEEN ") +
                                                       mes(DataInicial()) + QStringLiteral(" AND ") + mes(DataFinal()) +
                                                       QStringLiteral(" ORDER BY Ano, Periodo")};
        qyGrafPeriodo->Open();
        g.CampoData = QStringLiteral("Data");
        // The Adiciona calls append, so series and columns are emptied first; otherwise a second
        // build of the same object would double them.
        g.LimpaSeries();
        g.AdicionaSerieTitulo(QStringLiteral("Mortos"), QStringLiteral("Valor"));
        if (camposValor == 2) g.AdicionaSerieTitulo(QStringLiteral("Outros"), QStringLiteral("Outro"));
        g.LimpaCamposTabela();
        g.AdicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("#0"), 60, 2, 2, u'N');
        g.AdicionaCampo(QStringLiteral("Mês"), QStringLiteral("Periodo"), QStringLiteral("#0"), 60, 2, 2, u'N');
        g.AdicionaCampo(QStringLiteral("Mortalidade (%)"), QStringLiteral("Valor"), QStringLiteral("#,##0.0"), 120, 1, 1, u'N');
        // Percentual is twice Valor in the query, so a value of 30 gives a bar of 60.
        g.CampoBarraProgresso = barraProgresso ? QStringLiteral("Percentual") : QString();
        g.FormatoValor = QStringLiteral("#,##0.0");
        g.TituloEixoValor = QStringLiteral("Mortalidade (%)");
        g.TituloEixoCategoria = g.Nome;
        g.Meta.TemMeta = meta.TemMeta;
        g.Meta.TemMedia = meta.TemMedia;
        g.Meta.ValorMeta = meta.ValorMeta;
        g.Meta.ValorMedia = meta.ValorMedia;
        g.Meta.Formato = QStringLiteral("#,##0.0");
        // A QColor nobody has set is invalid, and then this green is used.
        g.Meta.CorMedia = meta.CorMedia.isValid() ? meta.CorMedia : QColor(0, 128, 0);
        MostraGraficoPeriodo();
    }
    // The period of the window plays no part here: the sums are 4 for Parto and 6 for Desmame
    // whatever dates are chosen.
    void MontaGraficoAgrupado() override {
        TfvdGraficoBase2009::MontaGraficoAgrupado();
        if (!GraficoAgrupado()) return;
        ++montagensAgrupado;
        qyGrafAgrupado->Close();
        qyGrafAgrupado->SQL() = QStringList{QStringLiteral("SELECT Categoria, Categoria AS Descricao, SUM(Valor) AS Valor FROM TesteGrafico GROUP BY Categoria")};
        qyGrafAgrupado->Open();
    }
    // Records the call without passing it to the base, so a test can check the arguments and the
    // order of the calls while no filter is applied.
    void FiltraPeriodo(int periodo, int ano, bool redesenhaPeriodo) override { periodosFiltrados << TPeriodoFiltrado{periodo, ano, redesenhaPeriodo}; }
};

// Looks at direct children only and skips disabled buttons, so nullptr can mean either a missing
// tag or a button that is not enabled.
inline TvdPageBtn* Botao(QWidget* barra, int tag) {
    for (QObject* o : barra->children())
        if (auto* b = qobject_cast<TvdPageBtn*>(o); b && b->Tag() == tag && b->isEnabled()) return b;
    return nullptr;
}

class JanelaGraficoBase : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        c().ExecutaComando(QStringLiteral("CREATE TABLE TesteGrafico (Ano INTEGER, Periodo INTEGER, Valor DOUBLE PRECISION, Categoria VARCHAR(20))"));
        c().ExecutaComando(QStringLiteral("INSERT INTO TesteGrafico VALUES (2008, 11, 4, 'Parto')"));
        c().ExecutaComando(QStringLiteral("INSERT INTO TesteGrafico VALUES (2009, 1, 6, 'Desmame')"));
        // November 2008 to March 2009, and a lone month of 2010
        c().ExecutaComando(QStringLiteral("CREATE TABLE TesteGraficoMes (Ano INTEGER, Periodo INTEGER, Valor DOUBLE PRECISION, Outro DOUBLE PRECISION)"));
        const char* linhas[] = {"2008, 11, 30, 12", "2008, 12, 45, 18", "2009, 1, 20, 9", "2009, 2, 35, 15", "2009, 3, 25, 11", "2010, 6, 7.4, 3"};
        for (const char* l : linhas) c().ExecutaComando(QStringLiteral("INSERT INTO TesteGraficoMes VALUES (%1)").arg(QLatin1String(l)));
        // Keeps the text of each message and answers 1 at once, so that no dialog waits for a
        // person.
        DefineRespostaMensagens([this](TvdMsgType, const QString& texto) {
            mensagens << texto;
            return 1;
        });
    }
    // The fixed size makes the layout the same on each run, and the events are processed so that
    // the window is shown before a test touches it. The caller owns the window, which uses the
    // connection of the fixture.
    std::unique_ptr<TJanelaTeste> abre() {
        auto j = std::make_unique<TJanelaTeste>(c());
        j->resize(1280, 760);
        j->show();
        processa();
        return j;
    }
    int conta(const QString& sql) {
        TvdQuery q(&c());
        q.SQL() << sql;
        q.Open();
        return static_cast<int>(q.Fields(0).AsInteger());
    }
    // Returns the first row only, trimmed because CHAR columns come padded with spaces. No row
    // gives an empty list.
    QStringList linha(const QString& sql) {
        TvdQuery q(&c());
        q.SQL() << sql;
        q.Open();
        QStringList r;
        if (q.IsEmpty()) return r;
        for (int i = 0; i < q.FieldCount(); ++i) r << q.Fields(i).AsString().trimmed();
        return r;
    }
    TvdConnection& c() { return banco.Conexao(); }
    // Declared before banco, which is built from it and is destroyed first.
    TAmbienteTeste ambiente;
    TBancoFazenda banco{ambiente};
    QStringList mensagens;
};
