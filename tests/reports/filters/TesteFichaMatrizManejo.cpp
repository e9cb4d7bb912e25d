// The sow card as the herd screen opens it: the row's sow chosen (a sold sow too), the card
// printed from the report centre's template with her cycles, the options kept in Sistema.ini,
// the refusal without a sow and the goal colours of her litters.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/herd/CoresMeta.h"
#include "core/util/Cores.h"
#include "core/util/Ini.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "reportengine/Documento.h"
#include "reports/filters/TfmrFiltroRelFichaMatriz.h"
#include "support/PdfTeste.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests write, read and erase the kept options through these two names, so the erasing in
// SetUp and TearDown covers the same section the cases fill.
const QString kIni = QStringLiteral("Sistema");
const QString kSecao = QStringLiteral("TelaFiltroFichaMatriz");

// Runs each test on its own herd database while borrowing the process-wide application object,
// herd context, message handler and form registry. SetUp points them at this fixture and TearDown
// puts them back, so a new piece of global state has to be handled in both.
class FichaMatrizManejo : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before the setters below change the connection, user and security check; TearDown
        // restores the whole object from it.
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetUsuario(QStringLiteral("7"));
        vdAplicacao.SetCheckSeguranca(false);
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        // Messages are collected and answered with 1, so no box waits for a user. The list also
        // serves as failure text and as the expected result of the refusal test.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        // Remembers whether the class was registered before this test, so that TearDown removes
        // only a registration made here.
        registrada = TRegistroFormularios::Registrada(QStringLiteral("TfmrFiltroRelFichaMatriz"));
        if (!registrada)
            TRegistroFormularios::RegisterClass(QStringLiteral("TfmrFiltroRelFichaMatriz"),
                                                [](QWidget* dono) -> QWidget* { return new TfmrFiltroRelFichaMatriz(dono); });
        // A section left by an earlier run would decide the boxes; the case without a section and
        // the tests that count on the starting options need it gone.
        ApagaSecaoIni(kIni, kSecao);
    }
    void TearDown() override {
        // Closing the card writes the options, so the section is erased again to keep them from
        // the next test.
        ApagaSecaoIni(kIni, kSecao);
        if (!registrada) TRegistroFormularios::RemoveClass(QStringLiteral("TfmrFiltroRelFichaMatriz"));
        // The handler captured this fixture, so it has to go before the fixture is destroyed.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        // Runs while the members still exist, so the application object stops using the connection
        // of r before r is destroyed.
        vdAplicacao = salvo;
    }
    static void processa() {
        // Several passes, because handling one event can post others that a single pass might
        // leave waiting.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // The herd screen on a phase's list, over the whole period.
    static std::unique_ptr<TfmrManejo> hubNaLista(int fase, int item) {
        auto f = std::make_unique<TfmrManejo>();
        f->show();
        processa();
        f->PressionaFase(f->BotaoFase(fase));
        // The whole period is chosen before the item, so the date range does not hide the
        // fixture's rows, which are from 2024.
        f->PressionaPeriodo(f->btTodos);
        f->ListEsq->SelecionaItem(item);
        processa();
        return f;
    }
    // The herd screen on the sow register (every situation), its list on the sow.
    std::unique_ptr<TfmrManejo> hubNaMatriz(int cdMatriz) {
        auto f = hubNaLista(0, 1);
        TvdQuery& q = *f->qyDados;
        // The column is found by name. When it is missing the index is negative, the loop does not
        // run and the hub comes back on whatever row it had; the caller has to check which sow was
        // chosen.
        const int c = q.IndiceCampo(QStringLiteral("cdMatriz"));
        for (int i = 0; c >= 0 && i < q.RecordCount(); ++i)
            if (q.Valor(i, c).toInt() == cdMatriz) {
                // The grid's current row and the query's cursor are moved together, so that both
                // name the same sow. This counts on grid rows and query records having the same
                // order.
                f->gridDados->setCurrentIndex(f->gridDados->model()->index(i, 0));
                q.MoveTo(i);
            }
        return f;
    }
    // Presses the card button; the card, a free window as every report filter, is handed to
    // `usa` and closed afterwards. False when none showed.
    bool abreFicha(TfmrManejo& hub, const std::function<void(TfmrFiltroRelFichaMatriz&)>& usa) {
        hub.spFicha->click();
        processa();
        // The card is not returned by the click, so it is looked for among the top-level windows;
        // the visibility test passes over cards already closed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfmrFiltroRelFichaMatriz*>(w); f && f->isVisible()) {
                usa(*f);
                // The callback may have closed the card itself, as the main test does, so it is
                // closed here only if still showing.
                if (f->isVisible()) f->close();
                f->deleteLater();
                processa();
                return true;
            }
        return false;
    }
    // Visualizar, and what the preview received.
    static TDocumentoRelatorio visualiza(TfmrFiltroRelFichaMatriz& d) {
        // Stays without pages when the preview is never reached, which is why callers check
        // NumPaginas() before looking at the content.
        TDocumentoRelatorio doc;
        // The hook holds a reference to the local document, so it serves only the click below;
        // each call installs a new one.
        d.MostraPreview = [&doc](TfvdFormPreview2002& p) { doc = p.Documento(); };
        d.btVisualizar->click();
        processa();
        return doc;
    }
    // Returns the first match in page order, or null. The pointer leads into the document passed
    // in, so it is good only until that document is reassigned or destroyed.
    static const TItemPagina* itemComTexto(const TDocumentoRelatorio& doc, const QString& nome, const QString& texto) {
        for (const TPaginaRelatorio& p : doc.paginas)
            for (const TItemPagina& i : p.itens)
                if (i.nome == nome && i.texto.trimmed() == texto) return &i;
        return nullptr;
    }
    // The fixture writes every sow active; M1 was sold.
    void vendeM1() { r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(r.M1)); }
    // Records one vaccination of M1 as a header row and an animal row. Vaccine 901 is fixed here,
    // and the tests insert it first. Each call needs a code of its own, since the code is the key
    // of both rows.
    void vacinaM1(int codigo, const QString& data) {
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, "
                                 "qtVacina, flTipoAnimal) VALUES (%1, 1, 901, '%2', 'U', -2, 'M')")
                      .arg(codigo)
                      .arg(data));
        // arg() replaces every %1 at once, so the code becomes both the row's own key and its link
        // to the header: 9101 gives VALUES (9101, 9101, M1's code, -2).
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdMatriz, qtVacina) "
                                 "VALUES (%1, %1, %2, -2)")
                      .arg(codigo)
                      .arg(r.M1));
    }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    // Built from amb, so it must stay declared after it; members are destroyed in reverse order,
    // which lets the herd go before its environment.
    TRebanhoTeste r{amb};
    QStringList mensagens;
    bool registrada = false;
};

// The main road: the sold sow M1 from her row, Visualizar, the PDF of her card.
TEST_F(FichaMatrizManejo, BotaoDaFichaImprimeAFichaDaMatrizDaLinha) {
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo) VALUES (901, 'PARVOVAC', 'V', 'dose')"));
    vacinaM1(9101, QStringLiteral("2024-03-05"));
    vacinaM1(9102, QStringLiteral("2024-07-20"));
    // Sold before the hub opens, so both the register's list and the card's lookup already see her
    // with situation V.
    vendeM1();
    auto hub = hubNaMatriz(r.M1);
    ASSERT_FALSE(hub->spFicha->isHidden());
    TDocumentoRelatorio doc;
    QString escolhida;
    ASSERT_TRUE(abreFicha(*hub, [&](TfmrFiltroRelFichaMatriz& d) {
        escolhida = CodigoEscolhido(d.seMatriz, "cdMatriz");
        // The section was erased in SetUp, so this box starts unticked and the vaccination history
        // would stay out of the PDF.
        d.cbFichaMatrizVacinacao->SetChecked(true);
        doc = visualiza(d);
        d.close();
    })) << mensagens.join('|').toStdString();
    EXPECT_EQ(escolhida, QString::number(r.M1));  // sold, yet offered: the list was widened
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    QTemporaryDir pasta;
    const QString pdf = TextoDoPdf(doc, pasta.filePath("ficha.pdf"));
    for (const char* esperado : {"Ficha da Matriz", "101", "1/1", "2/1", "2/2", "20/02/2024", "14/06/2024", "23/11/2024",
                                 "Histórico de vacinação", "PARVOVAC", "05/03/2024", "20/07/2024", "Próxima cobertura"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pdf.toStdString();
    // This box was left alone and starts unticked without a section, so its block must be absent.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Informações adicionais")));
    // the options were written when the dialog closed
    EXPECT_EQ(LeValorINI(kIni, kSecao, QStringLiteral("HistoricoVacinacao")), QStringLiteral("S"));
}

// From an event's own list (the farrowings, maternity), Alt+F opens the card on that row's sow,
// not on whatever row the sows' list underneath had.
TEST_F(FichaMatrizManejo, AltFNaListaDePartosAbreAFichaDaMatrizDaLinha) {
    auto hub = hubNaLista(2, 31);
    // The row is searched in qyDados below, so the farrowings grid has to be the current one for
    // its row numbers to mean the same records.
    ASSERT_EQ(hub->GradeAtual(), hub->gridParto);
    TvdQuery& q = *hub->qyDados;
    const int c = q.IndiceCampo(QStringLiteral("cdMatriz"));
    ASSERT_GE(c, 0);
    int linha = -1;
    // There is no break, so the last farrowing of M2 is taken, which helps to land away from the
    // first row.
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.Valor(i, c).toInt() == r.M2) linha = i;
    // Strictly above zero: on row 0 a card that ignored the selection and took the first row would
    // pass as well. It also stops the test when M2 was not found and linha is still -1.
    ASSERT_GT(linha, 0) << "a farrowing of the second sow, not on the first row";
    // Only the grid is moved by hand here; unlike in hubNaMatriz, the query's cursor is not set by
    // the test.
    hub->gridParto->setCurrentIndex(hub->gridParto->model()->index(linha, 0));
    QString escolhida;
    // The button is clicked directly; the test does not send the key combination itself.
    hub->btFichaInvisivel->click();
    processa();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfmrFiltroRelFichaMatriz*>(w); f && f->isVisible()) {
            escolhida = CodigoEscolhido(f->seMatriz, "cdMatriz");
            f->close();
            f->deleteLater();
        }
    processa();
    EXPECT_EQ(escolhida, QString::number(r.M2)) << mensagens.join('|').toStdString();
}

// Without vaccination history the vaccinations stay out of the card.
TEST_F(FichaMatrizManejo, SemHistoricoAsVacinacoesNaoSaem) {
    r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, unidadeConsumo) VALUES (901, 'PARVOVAC', 'V', 'dose')"));
    vacinaM1(9101, QStringLiteral("2024-03-05"));
    TfmrFiltroRelFichaMatriz d(nullptr, &r.Conexao());
    // The dialog lives on the stack, so Qt must not delete it when it closes. The other tests that
    // build one locally do the same.
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.TodasSituacoes = true;
    d.MatrizPreSelecionada = QString::number(r.M1);
    d.show();
    processa();
    const TDocumentoRelatorio doc = visualiza(d);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    QStringList textos;
    for (int i = 0; i < doc.NumPaginas(); ++i) textos << doc.Textos(i);
    const QString t = textos.join('|');
    // Shows that the card really carries her cycles, so the missing vaccine below is not just the
    // result of an empty document.
    EXPECT_TRUE(t.contains(QStringLiteral("2/2")));
    EXPECT_FALSE(t.contains(QStringLiteral("PARVOVAC"))) << t.toStdString();
}

// Opened otherwise the list offers only the sows in the herd: M1 (sold) is not found.
TEST_F(FichaMatrizManejo, ListaSemAlargarOfereceSoMatrizesNoPlantel) {
    vendeM1();
    TfmrFiltroRelFichaMatriz d(nullptr, &r.Conexao());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.show();
    processa();
    // Runs the lookup's own SQL in a separate query, so the test sees the sows offered without
    // opening the lookup.
    TvdQuery q(&r.Conexao());
    q.SQL() = d.seMatriz->Config.vdSQL;
    q.Open();
    QStringList oferecidas;
    for (q.First(); !q.Eof(); q.Next()) oferecidas << q.FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
    EXPECT_FALSE(oferecidas.contains(QString::number(r.M1)));
    EXPECT_TRUE(oferecidas.contains(QString::number(r.M2)));
    // Widens the same SQL in place; the query is then closed and reopened to run the new text.
    // Finding M1 now proves that the situation filter had hidden her, not that she was missing
    // from the database.
    TfmrFiltroRelFichaMatriz::SelecaoMatrizes(q.SQL(), true);
    q.Close();
    q.Open();
    oferecidas.clear();
    for (q.First(); !q.Eof(); q.Next()) oferecidas << q.FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
    EXPECT_TRUE(oferecidas.contains(QString::number(r.M1)));
}

// With neither a preselected sow nor a typed one, the button must stop at the required field. The
// comparison takes the whole message list, so a second message would fail it too.
TEST_F(FichaMatrizManejo, SemMatrizEscolhidaPedeOCampoENadaImprime) {
    TfmrFiltroRelFichaMatriz d(nullptr, &r.Conexao());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.show();
    processa();
    bool mostrou = false;
    d.MostraPreview = [&](TfvdFormPreview2002&) { mostrou = true; };
    d.btVisualizar->click();
    processa();
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Matriz\" é obrigatório.")});
}

// Born alive at or above the goal in the colour above the goal, below it in the other.
TEST_F(FichaMatrizManejo, NascidosVivosNaCorDaMeta) {
    ContextoGranja.flUtilizaCorMetaMirel = QStringLiteral("S");
    ContextoGranja.CorAcimaMeta = 3;   // green
    ContextoGranja.CorAbaixoMeta = 1;  // red
    // A goal of 12.5 falls between two of M1's litters: 13 is above it and expects colour 3, 12 is
    // below it and expects colour 1.
    ContextoGranja.DefineMeta(QStringLiteral("TotalNascidoVivo_M"), 12.5);
    TfmrFiltroRelFichaMatriz d(nullptr, &r.Conexao());
    d.setAttribute(Qt::WA_DeleteOnClose, false);
    d.TodasSituacoes = true;
    d.MatrizPreSelecionada = QString::number(r.M1);
    d.show();
    processa();
    TDocumentoRelatorio doc = visualiza(d);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    const TItemPagina* treze = itemComTexto(doc, QStringLiteral("Leitoes"), QStringLiteral("13"));
    const TItemPagina* doze = itemComTexto(doc, QStringLiteral("Leitoes"), QStringLiteral("12"));
    ASSERT_TRUE(treze && doze);
    EXPECT_EQ(treze->cor, CorTColor(static_cast<quint32>(RetornaCorTipoSempre(3))));
    EXPECT_EQ(doze->cor, CorTColor(static_cast<quint32>(RetornaCorTipoSempre(1))));
    // colours switched off: every index black
    ContextoGranja.flUtilizaCorMetaMirel = QStringLiteral("N");
    // Reassigning the document leaves both earlier pointers unusable, so the item is looked up
    // again before its colour is read.
    doc = visualiza(d);
    treze = itemComTexto(doc, QStringLiteral("Leitoes"), QStringLiteral("13"));
    ASSERT_TRUE(treze);
    EXPECT_EQ(treze->cor, QColor(Qt::black));
}

// ---------------------------------------------------------------- kept options

struct CasoOpcoes {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* nome;
    std::vector<std::pair<const char*, const char*>> chaves;  // written before the opening
    TOpcoesFichaMatriz esperado;
};

// The values are passed on by position, so this order has to follow the field order of
// TOpcoesFichaMatriz; as all are bool, a swap would still compile.
TOpcoesFichaMatriz opcoes(bool ult, bool hist, bool prev, bool leit, bool manejo, bool morte, bool info) {
    return {ult, hist, prev, leit, manejo, morte, info};
}

class OpcoesFichaMatriz : public FichaMatrizManejo, public ::testing::WithParamInterface<CasoOpcoes> {};

TEST_P(OpcoesFichaMatriz, CaixasSeguemOArquivo) {
    // Written before the dialog is built, because the constructor loads the boxes; the dialog is
    // never shown in this test.
    for (const auto& [chave, valor] : GetParam().chaves) GravaValorINI(kIni, kSecao, QString::fromLatin1(chave), QString::fromLatin1(valor));
    TfmrFiltroRelFichaMatriz d(nullptr, &r.Conexao());
    const TOpcoesFichaMatriz o = d.Opcoes(), e = GetParam().esperado;
    EXPECT_EQ(o.doisUltimosPartos, e.doisUltimosPartos);
    EXPECT_EQ(o.historicoVacinacao, e.historicoVacinacao);
    EXPECT_EQ(o.previsaoVacinacao, e.previsaoVacinacao);
    EXPECT_EQ(o.espacoLeitoes, e.espacoLeitoes);
    EXPECT_EQ(o.espacoManejo, e.espacoManejo);
    EXPECT_EQ(o.morteMaternidade, e.morteMaternidade);
    EXPECT_EQ(o.infoAdicional, e.infoAdicional);
}

// A missing section, a missing key and an empty value are different cases. Without a section only
// EspacoManejo is ticked; once the section exists, as when only MorteMaternidade=N is written, a
// missing EspacoManejo reads as unticked. An empty value ticks MorteMaternidade but unticks
// EspacoManejo and 2UltimosPartos.
INSTANTIATE_TEST_SUITE_P(
    Casos, OpcoesFichaMatriz,
    ::testing::Values(CasoOpcoes{"sem_secao_so_espaco_manejo", {}, opcoes(false, false, false, false, true, false, false)},
                      CasoOpcoes{"morte_vazia_marcada_demais_vazias_desmarcadas",
                                 {{"MorteMaternidade", ""}, {"EspacoManejo", ""}, {"2UltimosPartos", ""}},
                                 opcoes(false, false, false, false, false, true, false)},
                      CasoOpcoes{"morte_N_desmarcada", {{"MorteMaternidade", "N"}}, opcoes(false, false, false, false, false, false, false)},
                      CasoOpcoes{"todas_S",
                                 {{"2UltimosPartos", "S"}, {"HistoricoVacinacao", "S"}, {"PrevisaoVacinacao", "S"}, {"EspacoLeitoes", "S"},
                                  {"EspacoManejo", "S"}, {"MorteMaternidade", "S"}, {"InfoAdicional", "S"}},
                                 opcoes(true, true, true, true, true, true, true)}),
    [](const ::testing::TestParamInfo<CasoOpcoes>& i) { return std::string(i.param.nome); });

TEST_F(FichaMatrizManejo, FecharGravaAsSeteChavesEAProximaAberturaMostraAs) {
    {
        TfmrFiltroRelFichaMatriz d(nullptr, &r.Conexao());
        d.setAttribute(Qt::WA_DeleteOnClose, false);
        d.show();
        processa();
        // Ticked when there is no section, so unticking it gives a value that can only come back
        // from the file.
        d.cbFichaMatrizManejo->SetChecked(false);
        d.cbFichaMatrizVacinacaoPrev->SetChecked(true);
        d.ckFichaMatrizInfoAdicional->SetChecked(true);
        d.close();
    }
    // Unticked boxes must be written as N, not left out or empty: an empty MorteMaternidade would
    // come back ticked.
    const std::pair<const char*, const char*> esperado[] = {{"2UltimosPartos", "N"}, {"HistoricoVacinacao", "N"}, {"PrevisaoVacinacao", "S"},
                                                            {"EspacoLeitoes", "N"},  {"EspacoManejo", "N"},       {"MorteMaternidade", "N"},
                                                            {"InfoAdicional", "S"}};
    for (const auto& [chave, valor] : esperado) EXPECT_EQ(LeValorINI(kIni, kSecao, QString::fromLatin1(chave)), QString::fromLatin1(valor)) << chave;
    // A second dialog, built after the first is gone and not shown, so its boxes can only come
    // from what was written on closing.
    TfmrFiltroRelFichaMatriz g(nullptr, &r.Conexao());
    EXPECT_FALSE(g.cbFichaMatrizManejo->Checked());
    EXPECT_TRUE(g.cbFichaMatrizVacinacaoPrev->Checked());
    EXPECT_TRUE(g.ckFichaMatrizInfoAdicional->Checked());
    EXPECT_FALSE(g.cbFichaMatrizMorteMaternidade->Checked());
}

}  // namespace
