// The hub's herd listings on the herd fixture, opened as a user opens them: a phase, a tree
// item, Visualizar, a period, then the dialog's Visualizar; the previewed document is written
// to PDF and read back, and its rows and totals are those worked out from the fixture's events.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/text/Traduz.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "reports/filters/TfmrFiltroRelatorio.h"
#include "reportengine/Modelo.h"
#include "reportengine/Relatorio.h"
#include "support/PdfTeste.h"
#include "support/RebanhoTeste.h"
#include "tests/events/hub/ManejoTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TPreparo = std::function<void(TfmrFiltroRelatorio&)>;

// Shared fixture: SetUp points the application globals at the test herd's database, imprime()
// drives the hub and the dialog, and linhas(), total() and NaOrdem() read the printed text. The
// globals outlive each test, so whatever SetUp replaces has to be put back in TearDown.
class ListagemManejo : public ::testing::Test {
public:
    void SetUp() override {
        // Copied before SetADOConnection changes it, so that TearDown can give back the
        // application object without a pointer to this fixture's connection, which is gone once r
        // is destroyed.
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        mrSQLFirebird.RegistraTabelasTemp();
        // The flags are set after CarregaContextoGranja, so these values win over whatever the
        // load put there. Tests that need another kind of farm change flSPS in ContextoGranja
        // before they call imprime().
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.flLocalizacao = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        // Every message is recorded and answered with 1. Tests compare the whole list, so an
        // unexpected extra message fails them just as a missing one does.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be detached before the fixture is
        // destroyed; a later message would otherwise write into a dead list.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    // Opens the dialog from the hub, lets `prepara` set it up after the period, prints on screen
    // and returns the text of the previewed document (empty when nothing was previewed).
    QString imprime(int fase, int item, const QDate& inicio, const QDate& fim, const TPreparo& prepara = {},
                    TfmrFiltroRelatorio::TUltimaConsulta* ultima = nullptr, const TPreparo& depois = {}) {
        // Each call opens a hub of its own, so a test may print several times and change the
        // globals in between. The dialog is found, set up, printed and closed within the call; a
        // test that wants widget state has to copy it out in prepara or depois.
        auto hub = ManejoTeste::Abre(fase, item);
        QString texto;
        // The dialog is not modal over a hub that is not: it is open once the click returns.
        hub->spVisualizar->click();
        ManejoTeste::Processa();
        TfmrFiltroRelatorio* aberta = nullptr;
        // The click hands back no pointer, so the dialog is looked up among the top-level windows.
        // Hidden ones are skipped; if several were visible, the last one found would be used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TfmrFiltroRelatorio*>(w); d && d->isVisible()) aberta = d;
        const bool aberto = aberta != nullptr;
        if (aberta) {
            TfmrFiltroRelatorio& f = *aberta;
            // An invalid date leaves the field as the dialog opened it, which is how a test prints
            // without a start date.
            if (inicio.isValid()) f.daInicial->SetData(inicio);
            if (fim.isValid()) f.daFinal->SetData(fim);
            // Runs after the dates are filled in, so a test can still change or clear them, and
            // before the click, so its choices reach the listing.
            if (prepara) prepara(f);
            TDocumentoRelatorio doc;
            bool previsto = false;
            // Replaces the on-screen preview. The document is copied out during the call because
            // the preview form is only a reference there. The lambda holds doc and previsto by
            // reference, so the button must not be clicked once this block has ended.
            f.MostraPreview = [&](TfvdFormPreview2002& p) {
                doc = p.Documento();
                previsto = true;
            };
            f.btVisualizar->click();
            if (previsto) texto = TextoDoPdf(doc, pasta.filePath(QStringLiteral("listagem.pdf")));
            // Both run even when nothing was previewed, so a refused period or an empty listing
            // can be inspected too. They come before the close because they read the live dialog.
            if (ultima) *ultima = f.UltimaConsulta();
            if (depois) depois(f);
            f.close();
            ManejoTeste::Processa();
        }
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. If the dialog did not open, the callbacks never ran and the caller's
        // variables keep their starting values, which is why several tests assert the item number
        // first.
        EXPECT_TRUE(aberto) << "the listing dialog did not open from the hub: " << mensagens.join(" | ").toStdString();
        return texto;
    }
    // The lines of the text holding the fragment, in the order printed.
    static QStringList linhas(const QString& texto, const QString& fragmento) {
        QStringList l;
        // Runs of blanks between the printed columns are collapsed to one space, so a caller can
        // compare a row with a plain prefix such as "101 1 20/02/2024".
        for (const QString& s : texto.split(QLatin1Char('\n')))
            if (s.contains(fragmento)) l << s.simplified();
        return l;
    }
    static int total(const QString& texto) {
        // Accepts both "Total: 5" and "Total de registros: 5" and takes the first one found. The
        // result is -1 when there is no such line, which keeps a missing summary apart from a
        // count of zero.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Total(?: de registros)?:\\s+(\\d+)")).match(texto);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The piglets of a lot in a phase: an entry and what the test adds.
    void mov(int lote, int fase, const char* tipo, const QDate& data, int quantidade, const char* venda = "", double peso = 0) {
        // The quantity is signed: the tests pass entries as positive numbers and sales or deaths
        // as negative ones, while the listings print the latter without the sign (-20 sold appears
        // as 20).
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QString::fromLatin1(tipo);
        m.data = data;
        m.quantidade = quantidade;
        // One birth date for all, earlier than every movement date used in this file.
        m.nascimento = QDate(2024, 1, 1);
        m.tipoVenda = QString::fromLatin1(venda);
        m.peso = peso;
        r.InsereMovimento(m);
    }

    // Declaration order matters: r is built from amb, so amb must come first, and it is then
    // destroyed after r.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QTemporaryDir pasta;
    QStringList mensagens;
    TvdAplicacao salvo;
};

const QDate kInicio2024(2024, 1, 1), kFim2024(2024, 12, 31);

// The fragments appear in this order, each on a row of its own.
::testing::AssertionResult NaOrdem(const QString& texto, const QStringList& fragmentos) {
    // Each search starts where the previous match ended. With MultilineOption, ^ and $ match at
    // every line, so a pattern beginning with ^ has to find a later row. Rows between two matches
    // go unnoticed, so callers also check total(). An empty list succeeds.
    qsizetype pos = 0;
    for (const QString& f : fragmentos) {
        const QRegularExpressionMatch m = QRegularExpression(f, QRegularExpression::MultilineOption).match(texto, pos);
        if (!m.hasMatch()) return ::testing::AssertionFailure() << "missing or out of order: " << f.toStdString() << "\n" << texto.toStdString();
        pos = m.capturedEnd();
    }
    return ::testing::AssertionSuccess();
}

// One listing of the hub with the text expected from it. An empty dados leaves the herd fixture as
// it is and an empty prepara accepts the dialog's defaults. An empty somas is a check too: nothing
// may follow the row count on the summary line.
struct CasoListagem {
    const char* nome;
    int fase, item;
    std::function<void(ListagemManejo&)> dados;  // events the case adds to the fixture
    TPreparo prepara;                             // the user's choices in the dialog
    QString titulo;
    QStringList linhas;  // regular expressions of the rows, in the order printed
    int registros;
    QString somas;  // the summary line's totals after the row count, as printed
};
// GoogleTest finds this overload by argument type, so it must stay in the struct's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const CasoListagem& c, std::ostream* os) { *os << c.nome; }

class ListagemDoHub : public ListagemManejo, public ::testing::WithParamInterface<CasoListagem> {};

TEST_P(ListagemDoHub, ImprimeTituloPeriodoLinhasETotais) {
    const CasoListagem& c = GetParam();
    // The events have to be in the database before imprime() clicks Visualizar, since the listing
    // is read then.
    if (c.dados) c.dados(*this);
    const QString t = imprime(c.fase, c.item, kInicio2024, kFim2024, c.prepara);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(t.contains(c.titulo)) << t.toStdString();
    EXPECT_TRUE(t.contains("Período: 01/01/2024 - 31/12/2024")) << t.toStdString();
    EXPECT_TRUE(NaOrdem(t, c.linhas));
    // Catches surplus rows, which NaOrdem lets through.
    EXPECT_EQ(total(t), c.registros) << t.toStdString();
    // Captures what follows the count on the same line; [ \t] is used instead of \s so that the
    // match cannot run on into the next row. For "Total: 4 21,23 39" it yields "21,23 39". With no
    // summary at all the capture is empty and would equal an empty somas, but total() is then -1
    // and the check above fails.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Total(?: de registros)?:[ \\t]+\\d+[ \\t]*([^\\n]*)")).match(t);
    EXPECT_EQ(m.captured(1).simplified(), c.somas) << t.toStdString();
}

// The index is a position in the sort options, whose meaning depends on the item: 1 is the sow for
// coverings and farrowings, and the lot for piglet deaths.
void OrdemPor(TfmrFiltroRelatorio& f, int i) { f.rgOrdenar->SetItemIndex(i); }

// Lot 30 and 31 in the pre-nursery: entries, then what each case adds.
void LotesCreche(ListagemManejo& t) {
    t.r.InsereLote(30, "3");
    t.r.InsereLote(31, "3");
    t.mov(30, 3, "E", QDate(2024, 3, 1), 50);
    t.mov(31, 3, "E", QDate(2024, 3, 1), 40);
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Itens, ListagemDoHub,
    ::testing::Values(
        CasoListagem{"EntradaDeFemeas", 0, 1, {}, {}, "Listagem: Entrada de Fêmea",
                     {"^101 +10/01/2024", "^102 +15/01/2024", "^103 +01/03/2024"}, 3, ""},
        CasoListagem{"AcertoEstoqueMaternidade", 2, 81,
                     [](ListagemManejo& t) {
                         // Inserted with the later date first, so the expected order proves the
                         // sort by date. The sign picks the wording: 3 prints as "Entrada 3" and
                         // -1 as "Saída 1".
                         t.mov(0, 2, "X", QDate(2024, 5, 12), -1);
                         t.mov(0, 2, "X", QDate(2024, 5, 10), 3);
                     },
                     {}, "Listagem: Acerto de estoque", {"^10/05/2024 +Entrada +3", "^12/05/2024 +Saída +1"}, 2, ""},
        CasoListagem{"CoberturasPorData", 1, 21, {}, {}, "Listagem: Cobertura",
                     {"^101 +1 20/02/2024", "^101 +1 21/02/2024", "^102 +1 25/02/2024", "^101 +2 10/07/2024", "^101 +2 01/08/2024"}, 5, "4"},
        CasoListagem{"CoberturasPorMatriz", 1, 21, {}, [](TfmrFiltroRelatorio& f) { OrdemPor(f, 1); }, "Listagem: Cobertura",
                     {"^101 +1 20/02/2024", "^101 +1 21/02/2024", "^101 +2 10/07/2024", "^101 +2 01/08/2024", "^102 +1 25/02/2024"}, 5, "4"},
        // the nurse farrowing of 102 is no farrowing of her own
        CasoListagem{"PartosPorMatriz", 2, 31, {}, [](TfmrFiltroRelatorio& f) { OrdemPor(f, 1); }, "Listagem: Parto",
                     {"^101 +1 14/06/2024.* 12 ", "^101 +2 23/11/2024.* 13 ", "^102 +1 18/06/2024.* 10 "}, 3, "35 0 0"},
        // the mean weaning age weighted by the piglets weaned: (22 × 9 + 21 × 10 + 21 × 8 + 21 × 12) / 39
        CasoListagem{"DesmamesPorData", 2, 34,
                     [](ListagemManejo& t) {
                         // each weaning's exit of piglets, whose date the age is counted to
                         for (const auto& [desmame, data, n] : {std::tuple{t.r.DesmM1C1, QDate(2024, 7, 5), 9},
                                                                std::tuple{t.r.DesmM2C1, QDate(2024, 7, 9), 10},
                                                                std::tuple{t.r.DesmM2Ama, QDate(2024, 7, 30), 8},
                                                                std::tuple{t.r.DesmM1C2, QDate(2024, 12, 14), 12}})
                             t.r.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2")
                                             .arg(t.r.InsereMovDesmame(desmame, data, n))
                                             .arg(desmame));
                         // Every farrowing first gets its start as mean birth date; the next
                         // statement then moves one of them, so the two must stay in this order.
                         // Sow 101's first litter counts from 13/06 to 05/07, 22 days, where its
                         // start of 14/06 would give 21. With that one age different, the weighted
                         // mean is 828 / 39 = 21,23 and not a plain 21.
                         t.r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = dtInicioParto"));
                         t.r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '2024-06-13' WHERE cdParto = %1").arg(t.r.PartoM1C1));
                     },
                     {}, "Listagem: Desmame",
                     {"^101 +1 05/07/2024.* 22 +9 ", "^102 +1 09/07/2024.* 21 +10 ", "^102 +1 30/07/2024.* 21 +8 ", "^101 +2 14/12/2024.* 21 +12 "},
                     4, "21,23 39"},
        CasoListagem{"MortesDeMatrizes", 0, 6, [](ListagemManejo& t) { t.r.InsereOcorrencia(t.r.M3, 1, QDate(2024, 5, 5)); }, {},
                     "Listagem: Mortes de Matrizes", {"^103 .*05/05/2024"}, 1, ""},
        // the report centre's occurrence template
        CasoListagem{"RepeticaoDeCio", 1, 24, {}, {}, "Listagem: Repetição de Cio", {"^101 .*31/07/2024"}, 1, ""},
        CasoListagem{"MortesLeitoesMaternidade", 2, 33, {}, {}, "Listagem: Morte de Leitão", {"^20/06/2024 +101 +1 "}, 1, "1"},
        CasoListagem{"MovimentosMaesDeLeite", 2, 32, {}, {}, "Listagem: Movimentação/Mãe de leite", {"^22/06/2024 +101 +102 +2"}, 1, "2"},
        // only the normal sales ticked: the declassified piglets' sale is left out
        CasoListagem{"VendaLeitoesNormais", 3, 41,
                     [](ListagemManejo& t) {
                         LotesCreche(t);
                         // The two normal sales add up to 20 + 12 = 32 piglets and 400 + 250 =
                         // 650, and 650 / 32 = 20.3125 prints as 20,313. Lot 30 is inserted first
                         // but sold later, so lot 31 must be listed first. Counting the third sale
                         // would give 37 and 710.
                         t.mov(30, 3, "V", QDate(2024, 4, 10), -20, "N", 400);
                         t.mov(31, 3, "V", QDate(2024, 4, 5), -12, "N", 250);
                         t.mov(30, 3, "V", QDate(2024, 4, 20), -5, "L", 60);
                     },
                     [](TfmrFiltroRelatorio& f) { f.cbNormal->SetChecked(true); }, "Listagem: Venda de Leitão",
                     {"^05/04/2024 +LOTE 31 .* 12 ", "^10/04/2024 +LOTE 30 .* 20 "}, 2, "32 650 20,313"},
        CasoListagem{"MortesLotePorLote", 3, 44,
                     [](ListagemManejo& t) {
                         LotesCreche(t);
                         // Lot 31 has the earlier death and is inserted first, so neither date nor
                         // insertion order can produce the expected rows; only sorting by lot puts
                         // lot 30 on top. The deaths add up to 1 + 2 = 3.
                         t.mov(31, 3, "O", QDate(2024, 3, 10), -1);
                         t.mov(30, 3, "O", QDate(2024, 3, 15), -2);
                     },
                     [](TfmrFiltroRelatorio& f) { OrdemPor(f, 1); }, "Listagem: Morte de Leitão",
                     {"^15/03/2024 +LOTE 30 .* 2$", "^10/03/2024 +LOTE 31 .* 1$"}, 2, "3"},
        CasoListagem{"InformacoesAdicionais", 0, 12,
                     [](ListagemManejo& t) {
                         t.r.Executa(QStringLiteral("INSERT INTO emrInfoAdicional (cdInfoAdicional, cdEmpresa, cdFase, cdMatriz, "
                                                    "dtInfoAdicional, informacao) VALUES (1, 1, 0, %1, '2024-03-03', 'Vacinada contra rinite')")
                                         .arg(t.r.M1));
                     },
                     {}, "Listagem: Informações Adicionais", {"^03/03/2024 .*101 +Vacinada contra rinite"}, 1, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ListagemManejo, CoberturasDoPeriodoPorDataComTotalDeCoberturas) {
    const QString t = imprime(1, 21, kInicio2024, kFim2024);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("Listagem: Cobertura")) << t.toStdString();
    EXPECT_TRUE(t.contains("Período: 01/01/2024 - 31/12/2024")) << t.toStdString();
    // five services (sow 101 served twice on her first covering; 103's covering has no service)
    const QStringList l = linhas(t, "/2024");
    // Has to be fatal, because l[1] to l[5] are read next. The filter is only "/2024", so any
    // other printed line with a date of that year would shift the indexes.
    ASSERT_EQ(l.size(), 6) << t.toStdString();  // the period line and five rows
    EXPECT_TRUE(l[1].startsWith("101 1 20/02/2024")) << l[1].toStdString();
    EXPECT_TRUE(l[2].startsWith("101 1 21/02/2024")) << l[2].toStdString();
    EXPECT_TRUE(l[3].startsWith("102 1 25/02/2024")) << l[3].toStdString();
    EXPECT_TRUE(l[4].startsWith("101 2 10/07/2024")) << l[4].toStdString();
    EXPECT_TRUE(l[5].startsWith("101 2 01/08/2024")) << l[5].toStdString();
    EXPECT_EQ(total(t), 5);
}
}  // namespace

namespace {

TEST_F(ListagemManejo, DataFinalAntesDaInicialAvisaFocaInicialENaoImprime) {
    bool focoNaInicial = false;
    // The focus is read in depois, after the refused print and while the dialog is still open.
    const QString t = imprime(1, 21, QDate(2024, 6, 1), QDate(2024, 5, 1), {}, nullptr,
                              [&](TfmrFiltroRelatorio& f) { focoNaInicial = f.focusWidget() == f.daInicial; });
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(mensagens, QStringList{"A data inicial não pode ser maior do que a data final."});
    EXPECT_TRUE(focoNaInicial);
}

TEST_F(ListagemManejo, SemDataInicialImprimeTudoAteAFinal) {
    // The end date falls between the services of 21/02 and 25/02, so only the two of sow 101
    // remain.
    const QString t = imprime(1, 21, QDate(), QDate(2024, 2, 22));
    EXPECT_TRUE(t.contains("Até 22/02/2024")) << t.toStdString();
    EXPECT_TRUE(NaOrdem(t, {"^101 +1 20/02/2024", "^101 +1 21/02/2024"}));
    EXPECT_EQ(total(t), 2);
}

TEST_F(ListagemManejo, InfoAdicionalDoRebanhoTemTresOpcoesComAmbosEPassaZero) {
    TfmrFiltroRelatorio::TUltimaConsulta u;
    QStringList opcoes;
    bool visivel = false;
    // The group's state is copied while the dialog is on screen, as isVisible() is false once the
    // window closes. Option 2, "Ambos", is expected to be preselected and to reach the query as 0.
    imprime(0, 12, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        opcoes = f.rgOpcao->Items();
        visivel = f.rgOpcao->isVisible();
        EXPECT_EQ(f.rgOpcao->ItemIndex(), 2);
    }, &u);
    EXPECT_EQ(opcoes, (QStringList{"&Fêmea", "&Reprodutor", "Ambos"}));
    EXPECT_TRUE(visivel);
    EXPECT_EQ(u.tipoOuFase, 0);
    EXPECT_EQ(u.modelo, "mrInfoAdicional.rtm");
}

TEST_F(ListagemManejo, InfoAdicionalDeFaseDeLoteEscondeOpcaoEPassaAFase) {
    TfmrFiltroRelatorio::TUltimaConsulta u;
    bool escondido = false;
    int item = 0;
    imprime(4, 512, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        // isHidden() tells whether the group itself was hidden, whereas a false isVisible() could
        // also mean that a parent is not shown.
        escondido = f.rgOpcao->isHidden();
        item = f.ItemID;
    }, &u);
    // item starts at 0, so this stops the test if the dialog never opened or opened for another
    // item. The query then gets the phase, 4, where the herd's own listing gets the chosen option.
    ASSERT_EQ(item, 512);
    EXPECT_TRUE(escondido);
    EXPECT_EQ(u.tipoOuFase, 4);
}

TEST_F(ListagemManejo, MortesDeMachoTiramCicloEVoltamParaData) {
    QStringList antes, depois;
    int indice = -1;
    QString titulo;
    imprime(0, 6, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        antes = f.rgOrdenar->Items();
        f.rgOrdenar->SetItemIndex(3);  // Ciclo
        // A click on the button, as a user would make it, with the fourth sort option still
        // selected. The list shrinks to three entries, so index 3 no longer exists and the
        // selection must fall back to 0, "Data".
        f.rgOpcao->Botoes().at(1)->click();
        depois = f.rgOrdenar->Items();
        indice = f.rgOrdenar->ItemIndex();
    }, nullptr, [&](TfmrFiltroRelatorio& f) { titulo = f.Titulo; });
    // The title was read after printing, and the option lists before and after the click.
    EXPECT_EQ(antes, (QStringList{"Data", "Brinco", "Causa", "Ciclo"}));
    EXPECT_EQ(depois, (QStringList{"Data", "Brinco", "Causa"}));
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(titulo, "Listagem: Mortes de Reprodutores");
}

TEST_F(ListagemManejo, VendaDeLeitoesSemCaixaMarcadaPassaListaVaziaELista) {
    r.InsereLote(30, "3");
    mov(30, 3, "E", QDate(2024, 3, 1), 50);
    mov(30, 3, "V", QDate(2024, 4, 10), -20, "N", 400);
    mov(30, 3, "V", QDate(2024, 4, 20), -5, "L", 60);
    TfmrFiltroRelatorio::TUltimaConsulta u;
    bool grupo = false;
    // No box is ticked, so the list of sale types is empty and must mean no restriction: both the
    // "N" and the "L" sale are counted, while the entry is not a sale and stays out.
    const QString t = imprime(3, 41, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) { grupo = f.gbTipoVenda->isVisible(); }, &u);
    EXPECT_TRUE(grupo);
    EXPECT_EQ(u.tiposVenda, "");
    EXPECT_EQ(total(t), 2) << t.toStdString();
}

TEST_F(ListagemManejo, VendaDaRecriaEmGranjaUNaoMostraTipoDeVenda) {
    // The flag is changed before the hub is opened and again before the second imprime(), so each
    // dialog is built for its own kind of farm.
    ContextoGranja.flSPS = QStringLiteral("U");
    bool escondido = false, outraGranja = false;
    int item = 0;
    imprime(4, 51, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        escondido = f.gbTipoVenda->isHidden();
        item = f.ItemID;
    });
    ASSERT_EQ(item, 51);
    EXPECT_TRUE(escondido);
    ContextoGranja.flSPS = QStringLiteral("C");
    imprime(4, 51, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) { outraGranja = f.gbTipoVenda->isVisible(); });
    EXPECT_TRUE(outraGranja);
}

TEST_F(ListagemManejo, VendaDaMaternidadeConsultaFaseZeroEIdentificaPeloBrinco) {
    ContextoGranja.flSPS = QStringLiteral("D");  // a segregated-weaning farm sells from the maternity
    TfmrFiltroRelatorio::TUltimaConsulta u;
    QString fase, identificacao, antes;
    int item = 0;
    imprime(2, 40, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        // Before printing the column is still called "Lote". Printing from the maternity is
        // expected to switch the phase from the hub's 2 to "0" and the caption to "Brinco", so
        // both are read again in depois.
        antes = f.eventoGetTextIdentificacao();
        item = f.ItemID;
    }, &u,
            [&](TfmrFiltroRelatorio& f) {
                fase = f.Fase;
                identificacao = f.eventoGetTextIdentificacao();
            });
    ASSERT_EQ(item, 40);
    EXPECT_EQ(antes, "Lote");
    EXPECT_EQ(u.fase, "0");
    EXPECT_EQ(fase, "0");
    EXPECT_EQ(identificacao, "Brinco");
}

TEST_F(ListagemManejo, RacaoDeLoteUsaModeloPorLoteEPorRacao) {
    for (const auto& [ordem, modelo] : {std::pair{1, "mrLancRacao3.rtm"}, std::pair{2, "mrLancRacao2.rtm"}, std::pair{0, "mrLancRacao.rtm"}}) {
        TfmrFiltroRelatorio::TUltimaConsulta u;
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const int o = ordem;
        imprime(3, 46, kInicio2024, kFim2024, [o](TfmrFiltroRelatorio& f) { f.rgOrdenar->SetItemIndex(o); }, &u);
        EXPECT_EQ(u.modelo, modelo) << ordem;
        EXPECT_EQ(u.ordemIndice, ordem);
    }
}

TEST_F(ListagemManejo, ClassificacaoDeLoteSemClassificacoesUsaSeuModeloEAvisaQueNaoHaDados) {
    TfmrFiltroRelatorio::TUltimaConsulta u;
    const QString t = imprime(4, 510, kInicio2024, kFim2024, {}, &u);
    // The template is already recorded although nothing was previewed, so it must be chosen before
    // the listing gives up for lack of rows.
    EXPECT_EQ(u.modelo, "mrClassificacaoLote.rtm");
    EXPECT_TRUE(t.isEmpty());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], "Não foram encontradas informações para os parâmetros informados.");
}

}  // namespace

namespace {

TEST_F(ListagemManejo, LimparFiltroPeloRotuloApagaDatasECaixas) {
    QString inicio, fim;
    bool normal = true;
    imprime(3, 41, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        f.cbNormal->SetChecked(true);
        // The label is no button with a click() to call, so a left-button release is sent to it.
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the fields can be read straight away.
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.stLimpar, &solta);
        inicio = f.daInicial->text().trimmed();
        fim = f.daFinal->text().trimmed();
        normal = f.cbNormal->Checked();
    });
    // The slashes are removed first, so a field showing nothing but its separators counts as
    // empty.
    EXPECT_TRUE(inicio.remove('/').trimmed().isEmpty()) << inicio.toStdString();
    EXPECT_TRUE(fim.remove('/').trimmed().isEmpty()) << fim.toStdString();
    EXPECT_FALSE(normal);
}

}  // namespace

namespace {

// Every lookup an item configures reads its rows from the farm's database.
struct CasoPesquisas {
    const char* nome;
    int fase, item;
    QStringList rotulos;  // the visible lookups' captions
};
void PrintTo(const CasoPesquisas& c, std::ostream* os) { *os << c.nome; }
class PesquisasDaListagem : public ListagemManejo, public ::testing::WithParamInterface<CasoPesquisas> {};

TEST_P(PesquisasDaListagem, AbremSuasLinhas) {
    const CasoPesquisas& c = GetParam();
    // Adds lots 30 and 31 to the herd before the dialog opens.
    LotesCreche(*this);
    QStringList rotulos, falhas;
    imprime(c.fase, c.item, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        // The dialog has three lookup slots and an item may use fewer; hidden ones are skipped, so
        // the captions gathered follow slot order and must equal rotulos exactly.
        for (int i = 0; i < 3; ++i) {
            if (f.seConsulta[i]->isHidden()) continue;
            rotulos << SemAtalho(f.stConsulta[i]->text());
            EXPECT_FALSE(f.stConsulta[i]->isHidden());
            EXPECT_FALSE(f.seConsulta[i]->Config.vdSQL.isEmpty()) << rotulos.last().toStdString();
            // An exception leaving here would skip the rest of imprime() and leave the dialog
            // open. Catching it also lets the remaining lookups run and names each one that
            // failed. Only opening the query is tested: a lookup without rows passes.
            try {
                TvdQuery q(&r.Conexao());
                q.SQL() = f.seConsulta[i]->Config.vdSQL;
                q.Open();
            } catch (const std::exception& e) {
                falhas << rotulos.last() + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        }
    });
    EXPECT_EQ(rotulos, c.rotulos);
    EXPECT_EQ(falhas, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Itens, PesquisasDaListagem,
                         ::testing::Values(CasoPesquisas{"EntradaMachos", 0, 2, {"Raça", "Fornecedor"}},
                                           CasoPesquisas{"VendaFemeas", 0, 5, {"Comprador"}},
                                           CasoPesquisas{"VacinaRebanho", 0, 10, {"Vacina/Medicamento"}},
                                           CasoPesquisas{"MaterialRebanho", 0, 11, {"Material"}},
                                           CasoPesquisas{"RacaoReproducao", 1, 22, {"Ração"}},
                                           CasoPesquisas{"Coberturas", 1, 21, {"Matriz", "Funcionário"}},
                                           CasoPesquisas{"MortesMaternidade", 2, 33, {"Causa", "Matriz"}},
                                           CasoPesquisas{"Desmames", 2, 34, {"Matriz", "Lote"}},
                                           CasoPesquisas{"CompraLeitoes", 3, 45, {"Lote", "Fornecedor"}},
                                           CasoPesquisas{"TransfLotes", 3, 43, {"Lote de origem", "Lote de destino"}},
                                           CasoPesquisas{"MortesLote", 3, 44, {"Lote", "Causa"}},
                                           CasoPesquisas{"RacaoLote", 3, 46, {"Ração", "Lote"}},
                                           CasoPesquisas{"VacinaLote", 3, 47, {"Vacina/Medicamento", "Lote"}},
                                           CasoPesquisas{"MaterialLote", 3, 49, {"Material", "Lote"}},
                                           CasoPesquisas{"OutrasSaidas", 3, 48, {"Lote", "Beneficiado"}},
                                           CasoPesquisas{"ClassificacaoLote", 4, 510, {"Lote", "Classificação"}}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ListagemManejo, MatrizEscolhidaFiltraAsCoberturas) {
    const QString t = imprime(1, 21, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        // A fatal assertion inside the lambda leaves only the lambda; imprime() goes on and prints
        // unfiltered, and the checks below then fail as well.
        ASSERT_EQ(SemAtalho(f.stConsulta[0]->text()), "Matriz");
        // The lookup takes the sow's database code, while the subtitle and the rows show her ear
        // tag, 102.
        f.seConsulta[0]->PesquisaCodigo(QString::number(r.M2));
    });
    EXPECT_TRUE(t.contains("Matriz: 102")) << t.toStdString();  // the subtitle names the filter
    EXPECT_TRUE(NaOrdem(t, {"^102 +1 25/02/2024"}));
    EXPECT_EQ(total(t), 1) << t.toStdString();
}

}  // namespace

namespace {

TEST_F(ListagemManejo, CaixaExtraTrocaOModeloDaVacinaEDaMovimentacao) {
    TfmrFiltroRelatorio::TUltimaConsulta vacina, maes;
    QString caixa;
    imprime(0, 10, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        // Protects the dereferences below when the item has no extra box. It ends only this
        // lambda, so the template check after imprime() still runs.
        ASSERT_TRUE(f.CheckBoxExtra);
        caixa = f.CheckBoxExtra->Caption();
        f.CheckBoxExtra->SetChecked(true);
    }, &vacina);
    EXPECT_EQ(caixa, "Listar os animais que receberam vacina/medicamento");
    EXPECT_EQ(vacina.modelo, "mrLancVacinaAnimal.rtm");
    // only the nurse sows: the receiving sow's nurse farrowing of 09/07/2024
    const QString t = imprime(2, 32, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        ASSERT_TRUE(f.CheckBoxExtra);
        f.CheckBoxExtra->SetChecked(true);
    }, &maes);
    EXPECT_EQ(maes.modelo, "mrMaesDeLeite.rtm");
    EXPECT_TRUE(NaOrdem(t, {"^102 .*09/07/2024"}));
    EXPECT_EQ(total(t), 1) << t.toStdString();
}

TEST_F(ListagemManejo, CalendarioCorridoPeloMenuDasDatas) {
    QChar tipo;
    bool marcado = false;
    imprime(1, 21, kInicio2024, kFim2024, [&](TfmrFiltroRelatorio& f) {
        f.calCorrido->trigger();
        // The calendar is an application-wide setting, so it is read between the two triggers; the
        // second one puts the Gregorian calendar back before the listing is printed.
        tipo = vdAplicacao.TipoCalendario();
        marcado = f.calCorrido->isChecked() && !f.calGregoriano->isChecked();
        f.calGregoriano->trigger();
    });
    EXPECT_EQ(tipo, QLatin1Char('S'));
    EXPECT_TRUE(marcado);
    EXPECT_EQ(vdAplicacao.TipoCalendario(), QLatin1Char('G'));
}

TEST_F(ListagemManejo, DataDoModeloLidaComTracoOuPontoEDataIlegivelAvisa) {
    EXPECT_EQ(FormataDataCalendario(""), "");
    // The results are compared with each other instead of with a fixed text, so the test does not
    // depend on how the calendar formats a date.
    EXPECT_EQ(FormataDataCalendario("05-07-2024"), FormataDataCalendario("05/07/2024"));
    EXPECT_EQ(FormataDataCalendario("05.07.2024"), FormataDataCalendario("05/07/2024"));
    EXPECT_TRUE(FormataDataCalendario("05/07/2024").contains("2024"));
    EXPECT_THROW(FormataDataCalendario("31/02/2024"), EvdErro);
    // The list holds exactly one entry, so the readable dates and the empty one above must have
    // raised no message; only 31 February, which does not exist, does.
    EXPECT_EQ(mensagens, QStringList{"ERRO COM A DATA! [ 31/02/2024 ]"});
}

}  // namespace

namespace {

// Every listing template names only callbacks the dialog binds.
TEST_F(ListagemManejo, ModelosDasListagensSoUsamEventosLigados) {
    TfmrFiltroRelatorio f(nullptr, &r.Conexao());
    // The dialog is on the stack here, so Qt must not delete it on close.
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    for (const char* arquivo :
         {"mrEntradaMatriz.rtm", "mrEntradaReprodutor.rtm", "mrOcorrencias.rtm", "mrCiosMarra.rtm", "mrLancRacao.rtm", "mrLancRacao2.rtm",
          "mrLancRacao3.rtm", "mrLancVacina.rtm", "mrLancVacinaAnimal.rtm", "mrLancMaterial.rtm", "mrReposicao.rtm", "mrCoberturas.rtm",
          "mrPartos.rtm", "mrPartosCiclo.rtm", "mrDesmames.rtm", "mrMaesDeLeite.rtm", "mrMovMaternidade.rtm", "mrMorteMaternidade.rtm",
          "mrGeralLote.rtm", "mrGeralLoteTerminacao.rtm", "mrTransfLote.rtm", "mrTransfFase.rtm", "mrMortePlantel.rtm",
          "mrInfoAdicional.rtm", "mrAcertoEstoqueMaternidade.rtm", "mrRepCioAborto.rtm"}) {
        // A fresh report for each template, so a callback bound for one cannot hide a gap in
        // another. The standard callbacks and the dialog's own are both registered before asking
        // which names are still unbound.
        TRelatorio rel(TModeloRelatorio::LeArquivo(PastaModelos() + QString::fromLatin1(arquivo)));
        RegistraEventosPadrao(rel);
        f.LigaEventos(rel);
        EXPECT_EQ(rel.EventosNaoLigados(), QStringList()) << arquivo;
    }
}

}  // namespace
