// The herd management screen of the salvage-sale customer as a user meets it: its
// "Venda Aproveitamento" items, lists that hold only salvage sales (also after a title filter),
// the sale of a dead sow's or boar's carcass bound to the death, and the sow death that a
// salvage sale used.
#include "events/sows/ManejoOcorrencias.h"

#include "customers/tamborim/forms/TfcusCadVendaAproveitavelIAE.h"
#include "customers/tamborim/forms/TfcusTamborimManejo.h"
#include "events/hub/GradesManejo.h"
#include "events/lots/TfmrCadMorteIAE.h"
#include "events/sows/TfmrCadMorteMatrizReprodutorIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

#include "core/app/ListasMapeamento.h"
#include "core/app/RegistroFormularios.h"
#include "customers/tamborim/forms/TfcusCadVendaLoteAproveitavelIAE.h"
#include "data/herd/TiposRebanho.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QTreeWidgetItemIterator>

namespace {

// The sale form shows it as "5 - PROBLEMAS DE APRUMO", and the sale must carry the same code as
// the death.
constexpr int kCausaMorte = 5;  // a death cause of sows and boars
// Inserted anew by each SetUp under the name FRIGORIFICO TESTE, which the lot sales type in the
// buyer field.
constexpr int kComprador = 901;
const QDate kMorte{2025, 5, 10};

// Drives the real screen against the test database: abreHub opens it at a phase and an item, a
// test presses its buttons through ManejoTeste::AoAbrir, whose callback works on the form that
// opens, and the outcome is read back by SQL and from the list's query. Opening the screen changes
// state shared by the whole program, which TearDown puts back.
class ManejoAproveitamento : public TManejoOcorrencias {
protected:
    void SetUp() override {
        TManejoOcorrencias::SetUp();
        // Read before any screen is opened, so TearDown can restore the value the test found.
        m_listas = ListasMapeamentoCriadas();
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (%1, 'FRIGORIFICO TESTE', 'A')")
                      .arg(kComprador));
    }
    void TearDown() override {
        // Opening the salvage screen turns this global mode on, and it would otherwise stay on for
        // tests that expect the standard herd screen.
        ContextoGranja.ModoVendaAproveitamento = false;
        DefineListasMapeamentoCriadas(m_listas);
        TManejoOcorrencias::TearDown();
    }
    // The herd screen opened by its standard name, which the customer's form.custom maps to
    // the salvage one, as a form's button opens it (shown, not run modally as the menu runs it:
    // the test drives it between its steps; the menu's road is ProgramaTamborim's).
    std::unique_ptr<TfcusTamborimManejo> abreHub(int fase, int item) {
        // The mapping file has to be written before it is loaded, and loaded before the form is
        // opened; otherwise the standard name would open the standard screen and the cast below
        // would give null.
        amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrManejo;fcusTamborimManejo\r\n"));
        CarregaFormulariosPersonalizados();
        QString nome = QStringLiteral("fmrManejo");
        QWidget* aberta = AbreFormulario(nullptr, nome, {});
        auto* hub = qobject_cast<TfcusTamborimManejo*>(aberta);
        EXPECT_NE(hub, nullptr) << (aberta ? aberta->metaObject()->className() : "nada");
        if (!hub) {
            // A window of another class has no owner here, so it is deleted before returning null.
            // The EXPECT above has already reported its class name, and callers check the result
            // themselves.
            delete aberta;
            return nullptr;
        }
        std::unique_ptr<TfcusTamborimManejo> f(hub);
        // If closing deleted the window, the unique_ptr would delete it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
        processa();
        // The phase is pressed before the item is selected because item numbers repeat between
        // phases: 71 and 7001 exist in both 6 and 9.
        f->PressionaFase(f->BotaoFase(fase));
        f->PressionaPeriodo(f->btTodos);
        f->ListEsq->SelecionaItem(item);
        processa();
        return f;
    }
    // The tree's lines ("page#id") in order.
    static QStringList linhas(TfcusTamborimManejo& f) {
        QStringList l;
        for (QTreeWidgetItemIterator i(f.ListEsq); *i; ++i) {
            const QString linha = f.ListEsq->LinhaDoItem(*i);
            // Nodes without a line are left out, so neighbours in the result are neighbouring
            // items. An entry reads like "Venda Aproveitamento=tabVenda#5000".
            if (!linha.isEmpty()) l << (*i)->text(0) + QLatin1Char('=') + linha;
        }
        return l;
    }
    // A dead sow (or boar) as its death form leaves it, with its death occurrence.
    int morta(const QString& id, bool boar, int* ocorrencia = nullptr) {
        // A boar's occurrence goes in with sow code 0 and the boar's own code as the last
        // argument; a sow's code is the first argument.
        const int a = boar ? novoReprodutor(id, QDate(2024, 6, 1)) : r.InsereMatriz(id, QDate(2024, 6, 1));
        const int o = boar ? r.InsereOcorrencia(0, 1, kMorte, {}, a) : r.InsereOcorrencia(a, 1, kMorte);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = %1 WHERE cdOcorrencia = %2").arg(kCausaMorte).arg(o));
        // The animal's record is closed separately from the occurrence: situation 'M' and an exit
        // date that repeats kMorte as a literal, so the two must be changed together.
        // ReprodutorSemRegistroDeMorteNaoGrava covers an animal that has this without the
        // occurrence.
        r.Executa(QStringLiteral("UPDATE %1 SET flSituacao = 'M', dtSaida = '2025-05-10' WHERE %2 = %3")
                      .arg(boar ? QStringLiteral("emrReprodutor") : QStringLiteral("emrMatriz"),
                           boar ? QStringLiteral("cdReprodutor") : QStringLiteral("cdMatriz"))
                      .arg(a));
        // The occurrence's code is handed back only on request, for the tests that check the
        // sale's tie to the death.
        if (ocorrencia) *ocorrencia = o;
        return a;
    }
    int inteiro(const QString& sql) { return valor(sql).toInt(); }
    // Finds a column by field name, whatever its case, and gives -1 when the grid has none;
    // callers check this before using it as an index.
    static int colunaDe(TvdDBGrid* g, const char* campo) {
        for (int i = 0; i < g->Columns().size(); ++i)
            if (g->Columns()[i].FieldName.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    // The lot sale rows of the list: "lot|kind".
    static QStringList vendasDaLista(TfmrManejo& f) {
        QStringList l;
        TvdQuery& q = *f.qyDados;
        const int lote = q.IndiceCampo(QStringLiteral("cdLote")), tipo = q.IndiceCampo(QStringLiteral("flTipoVenda"));
        // The kind is trimmed so that padding from the database can't break the comparison with
        // texts such as "13|O".
        for (int i = 0; i < q.RecordCount(); ++i) l << q.Valor(i, lote).toString() + QLatin1Char('|') + q.Valor(i, tipo).toString().trimmed();
        return l;
    }
    // Sells the carcasses of the animals of the kind; false when the form refused.
    bool vende(bool boar, const QString& id, std::function<void(TfcusCadVendaAproveitavelIAE&)> antes = {}) {
        // Stays false unless the confirmation succeeds. A failed ASSERT in the callback leaves
        // only the callback, and the function then still returns false.
        bool gravou = false;
        auto hub = abreHub(0, TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
        EXPECT_TRUE(ManejoTeste::AoAbrir<TfcusCadVendaAproveitavelIAE>(hub->spIncluir, [&](TfcusCadVendaAproveitavelIAE& f) {
            ASSERT_TRUE(dataSai(f.daVenda, QDate(2025, 5, 12)));
            f.PesoTotal->SetValor(150);
            f.moValor->SetValor(200);
            // Index 0 is the sow and 1 the boar. The kind is settled before the animal is typed,
            // and the click handler is called explicitly after the index is set from code.
            if (f.raTipo->ItemIndex() != (boar ? 1 : 0)) {
                f.raTipo->SetItemIndex(boar ? 1 : 0);
                f.raTipoClick();
            }
            ASSERT_TRUE(digita(f.seAnimal, id)) << id.toStdString();
            // Runs with the animal chosen but not yet added, so a test can look at the fields the
            // choice filled in. It must leave the animal to be sold in the field, since the add
            // button comes next.
            if (antes) antes(f);
            try {
                // The add button refuses by throwing. The callback then ends without confirming,
                // so nothing is saved and the result stays false.
                f.btAddAnimalClick();
            } catch (const EAbortSilencioso&) {
                return;
            }
            gravou = confirma(f);
        }));
        return gravou;
    }

private:
    bool m_listas = false;
};

TEST_F(ManejoAproveitamento, ItensDeVendaAproveitamentoDepoisDasVendas) {
    // These farm options are set before the screen opens; the loop below requires the phase
    // buttons to be visible.
    ContextoGranja.flHospital = QStringLiteral("U");
    ContextoGranja.flPreCreche = ContextoGranja.flRecria = QStringLiteral("S");
    // Checked before and after opening, so the test shows that it is the salvage screen that turns
    // the mode on.
    EXPECT_FALSE(ContextoGranja.ModoVendaAproveitamento);
    auto hub = abreHub(0, 5);
    ASSERT_TRUE(hub);
    EXPECT_TRUE(ContextoGranja.ModoVendaAproveitamento);
    struct Caso {
        int fase;
        QString venda, aproveitamento;
    } casos[] = {
        {0, QStringLiteral("tabVenda#5"), QStringLiteral("tabVenda#5000")},
        {3, QStringLiteral("tabVendaLote#41"), QStringLiteral("tabVendaLote#4001")},
        {4, QStringLiteral("tabVendaLote#51"), QStringLiteral("tabVendaLote#5001")},
        {5, QStringLiteral("tabVendaLote#61"), QStringLiteral("tabVendaLote#6001")},
        {6, QStringLiteral("tabVendaLote#71"), QStringLiteral("tabVendaLote#7001")},
        {9, QStringLiteral("tabVendaLote#71"), QStringLiteral("tabVendaLote#7001")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fase);
        ASSERT_TRUE(hub->BotaoFase(c.fase) && !hub->BotaoFase(c.fase)->isHidden());
        // The tree is read again after each phase is pressed, as its items belong to the phase.
        hub->PressionaFase(hub->BotaoFase(c.fase));
        processa();
        const QStringList l = linhas(*hub);
        int i = -1;
        for (int k = 0; k < l.size(); ++k)
            if (l[k].endsWith(QLatin1Char('=') + c.venda)) i = k;
        // The "=" in the search ties the match to the whole line of the item, so "tabVenda#5"
        // can't be found inside "tabVenda#5000".
        ASSERT_GE(i, 0) << l.join(QLatin1Char(' ')).toStdString();
        // Guards the index used next: the standard sale must not be the last item, as the salvage
        // one has to follow it directly.
        ASSERT_LT(i + 1, l.size());
        EXPECT_EQ(l[i + 1], QStringLiteral("Venda Aproveitamento=") + c.aproveitamento);
    }
}

// Each lot phase's salvage item (and the hospital's) lists the salvage sales of its phase
// only, also once its buyer title filtered the list; the phase's standard item keeps the live
// sales.
TEST_F(ManejoAproveitamento, ListasDosLotesSoTemVendasDeAproveitamentoTambemComFiltro) {
    ContextoGranja.flPreCreche = ContextoGranja.flRecria = QStringLiteral("S");
    ContextoGranja.flHospital = QStringLiteral("U");
    struct Caso {
        int fase, lote, item, itemPadrao;
    } casos[] = {{3, 13, 4001, 41}, {4, 14, 5001, 51}, {5, 15, 6001, 61}, {6, 16, 7001, 71}, {9, -1, 7001, 71}};
    // All five lots are filled before the first list is opened, so each list has sales of other
    // phases that it could wrongly show. Phases 6 and 9 share items 71 and 7001, and only the lots
    // 16 and -1 tell their lists apart.
    for (const Caso& c : casos) {
        if (c.lote > 0) r.InsereLoteComDatas(c.lote, QStringLiteral("L%1").arg(c.lote), QString::number(c.fase));
        else r.InsereLoteComDatas(c.lote, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
        // The same record is reused for the four movements, so a field keeps its value until it is
        // set again. The lot gets 20 in, 5 dead, 4 sold alive and 2 carcasses sold: 11 live
        // animals and 3 carcasses are left.
        TMovimentoTeste m;
        m.lote = c.lote;
        m.fase = c.fase;
        m.data = QDate(2025, 5, 20);
        m.nascimento = QDate(2025, 3, 20);
        m.tipo = QStringLiteral("C");
        m.quantidade = 20;
        r.InsereMovimento(m);
        m.tipo = QStringLiteral("O");
        m.quantidade = -5;
        r.InsereMovimento(m);
        m.tipo = QStringLiteral("V");
        m.quantidade = -4;
        m.tipoVenda = QStringLiteral("N");
        const int normal = r.InsereMovimento(m);
        // A salvage sale takes nothing from the live animals: the quantity is 0 and the carcasses
        // go, negative, in the post-slaughter one.
        m.quantidade = 0;
        m.posAbate = -2;
        // Here 'O' is the kind of sale; in the movement's own type the same letter marks a death.
        // The sow sales in emrVenda use 'A' for salvage instead.
        m.tipoVenda = QStringLiteral("O");
        const int aproveitamento = r.InsereMovimento(m);
        // Both sales get the same buyer, so a buyer filter that dropped the salvage condition
        // would bring in the live sale and fail the test.
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdEntidade = %1 WHERE cdMovAnimais IN (%2, %3)").arg(kComprador).arg(normal).arg(aproveitamento));
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fase);
        const QStringList salvage{QStringLiteral("%1|O").arg(c.lote)};
        auto hub = abreHub(c.fase, c.item);
        ASSERT_TRUE(hub);
        ASSERT_EQ(hub->ListEsq->vdItemID(), c.item);
        EXPECT_EQ(hub->FormCadastroAtual(), QStringLiteral("fcusCadVendaLoteAproveitavelIAE"));
        EXPECT_FALSE(hub->spBoletimSanitario->isVisible());
        EXPECT_EQ(vendasDaLista(*hub), salvage);
        if (c.fase == 4) captura(*hub, QStringLiteral("manejo_aproveitamento_lote"));
        const int coluna = colunaDe(hub->gridVendaLote, "nmEntidade");
        ASSERT_GE(coluna, 0);
        EXPECT_EQ(hub->gridVendaLote->Columns()[coluna].Title, QStringLiteral("Comprador *"));
        // This column may be missing from the grid, but if present it must be hidden; the two
        // checked next must exist and be visible.
        for (const char* oculta : {"GTA"})
            if (const int i = colunaDe(hub->gridVendaLote, oculta); i >= 0) EXPECT_FALSE(hub->gridVendaLote->Columns()[i].Visible) << oculta;
        for (const char* vista : {"Valor", "nuNota"}) {
            const int i = colunaDe(hub->gridVendaLote, vista);
            ASSERT_GE(i, 0) << vista;
            EXPECT_TRUE(hub->gridVendaLote->Columns()[i].Visible) << vista;
        }
        // Stands in for the choice the user would make after clicking the title: it supplies the
        // buyer's code, and returning true accepts it.
        hub->EscolheValorColuna = [](const TFiltroColunaManejo& filtro, QString& valor) {
            EXPECT_EQ(filtro.tabela, QStringLiteral("evdEntidade"));
            valor = QString::number(kComprador);
            return true;
        };
        hub->TituloClicado(hub->gridVendaLote, coluna);
        EXPECT_EQ(vendasDaLista(*hub), salvage);
        // a second click clears the filter: still the salvage sales only
        hub->TituloClicado(hub->gridVendaLote, coluna);
        EXPECT_EQ(vendasDaLista(*hub), salvage);
        // Leaving the salvage item must also drop its condition: the standard item shows the 'N'
        // sale alone.
        hub->ListEsq->SelecionaItem(c.itemPadrao);
        processa();
        EXPECT_EQ(vendasDaLista(*hub), QStringList{QStringLiteral("%1|N").arg(c.lote)});
    }
}

// The herd's salvage item lists the sales of kind 'A' only, also once its buyer title
// filtered the list, with its own titles.
TEST_F(ManejoAproveitamento, ListaDeMatrizesSoTemVendasDeAproveitamentoTambemComFiltro) {
    // One living and one dead sow, sold on the same day to the same buyer, so only the sale's kind
    // can separate the two rows.
    const int viva = r.InsereMatriz(QStringLiteral("VN1"), QDate(2024, 6, 1));
    const int morta1 = morta(QStringLiteral("MA1"), false);
    const int normal = r.InsereVenda(viva, QDate(2025, 5, 12));
    const int aproveitamento = r.InsereVenda(morta1, QDate(2025, 5, 12));
    // The kind and the buyer are set after the insert: 'N' for the live sale and 'A' for the
    // carcass.
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'N', cdEntidade = %1 WHERE cdVenda = %2").arg(kComprador).arg(normal));
    r.Executa(QStringLiteral("UPDATE emrVenda SET flTipo = 'A', cdEntidade = %1 WHERE cdVenda = %2").arg(kComprador).arg(aproveitamento));
    const auto vendas = [](TfmrManejo& f) {
        QStringList l;
        TvdQuery& q = *f.qyDados;
        const int c = q.IndiceCampo(QStringLiteral("cdVenda"));
        for (int i = 0; i < q.RecordCount(); ++i) l << q.Valor(i, c).toString();
        return l;
    };
    auto hub = abreHub(0, TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
    ASSERT_TRUE(hub);
    captura(*hub, QStringLiteral("manejo_aproveitamento_matriz"));
    EXPECT_EQ(hub->FormCadastroAtual(), QStringLiteral("fcusCadVendaAproveitavelIAE"));
    EXPECT_FALSE(hub->spBoletimSanitario->isVisible());
    EXPECT_EQ(vendas(*hub), QStringList{QString::number(aproveitamento)});
    const int causa = colunaDe(hub->gridVenda, "nmCausa");
    ASSERT_GE(causa, 0);
    EXPECT_EQ(hub->gridVenda->Columns()[causa].Title, QStringLiteral("Causa de morte"));
    // The title of the third column is the farm's own name for the first identification, so it is
    // compared with the setting and not with a fixed text.
    EXPECT_EQ(hub->gridVenda->Columns()[2].Title, ContextoGranja.ID1.nome);
    const int comprador = colunaDe(hub->gridVenda, "nmEntidade");
    ASSERT_GE(comprador, 0);
    // Picks the buyer that both sales share; the list must still hold just the salvage one after
    // the click.
    hub->EscolheValorColuna = [](const TFiltroColunaManejo&, QString& valor) {
        valor = QString::number(kComprador);
        return true;
    };
    hub->TituloClicado(hub->gridVenda, comprador);
    EXPECT_EQ(vendas(*hub), QStringList{QString::number(aproveitamento)});
    hub->ListEsq->SelecionaItem(5);
    processa();
    EXPECT_EQ(vendas(*hub), QStringList{QString::number(normal)});
}

// A lot of 20 piglets in the phase (the hospital lot for code <= 0) with `mortos` dead on
// `mortes`.
void loteComMortos(TRebanhoTeste& r, int cdLote, int fase, const QDate& mortes, int mortos) {
    // Codes of 0 or less make the hospital lot, which has a fixed name and phase 'H' in place of
    // the phase number.
    if (cdLote > 0) r.InsereLoteComDatas(cdLote, QStringLiteral("L%1").arg(cdLote), QString::number(fase));
    else r.InsereLoteComDatas(cdLote, QStringLiteral("HOSPITAL"), QStringLiteral("H"));
    TMovimentoTeste m;
    m.lote = cdLote;
    m.fase = fase;
    // The dates are derived backwards from the deaths: deaths on 20/05 put the entry on 10/05 and
    // the birth on 11/03, so the animals are in the lot before they die.
    m.data = mortes.addDays(-10);
    m.nascimento = m.data.addDays(-60);
    // The entry movement is of type 'C' in an ordinary lot and 'F' in the hospital's.
    m.tipo = cdLote > 0 ? QStringLiteral("C") : QStringLiteral("F");
    m.quantidade = 20;
    r.InsereMovimento(m);
    m.tipo = QStringLiteral("O");
    m.data = mortes;
    // All the deaths go in one movement, which is why later tests can look up "the" death of the
    // lot and expect a count of 1.
    m.quantidade = -mortos;
    r.InsereMovimento(m);
}

// A salvage sale as another station leaves it.
int vendaDeOutraEstacao(TRebanhoTeste& r, int cdLote, int fase, const QDate& data, int quantidade) {
    // Written straight to the table, past the form's checks, and with no buyer or load. Only
    // carcasses are taken, so the lot's live animals don't change.
    TMovimentoTeste m;
    m.lote = cdLote;
    m.fase = fase;
    m.tipo = QStringLiteral("V");
    m.tipoVenda = QStringLiteral("O");
    m.data = data;
    m.nascimento = QDate(2025, 3, 1);
    m.posAbate = -quantidade;
    return r.InsereMovimento(m);
}

using TFormLote = TfcusCadVendaLoteAproveitavelIAE;

// Adds the steps of the lot sale form. A test fills the head with cabecalho, adds lots with
// adiciona and confirms; the balances are then read from the movements.
class ManejoAproveitamentoLote : public ManejoAproveitamento {
protected:
    // The lots' names come from these codes: loteComMortos calls them L10 and L11, which is what
    // the tests type.
    static constexpr int kFase = 4, kLote = 10, kLote2 = 11;
    // The date, the buyer and the sale's value, as the user fills the head of the sale.
    void cabecalho(TFormLote& f, const QDate& data) {
        // An ASSERT that fails in this helper leaves only the helper; the test's callback goes on,
        // and its later steps fail in turn.
        ASSERT_TRUE(dataSai(f.daMovimentacao, data));
        ASSERT_TRUE(digita(f.seEntidade, QStringLiteral("FRIGORIFICO TESTE"))) << mensagens.join(QLatin1Char('|')).toStdString();
        f.moValor->SetValor(90);
        f.cbPeso->SetChecked(true);
    }
    // Types the lot, the quantity and presses the add button; false when refused.
    bool adiciona(TFormLote& f, const QString& lote, int quantidade) {
        // An empty name keeps the lot already in the field, which is how the tests add to a lot
        // chosen earlier or by the form itself.
        if (!lote.isEmpty() && !digita(f.seLote, lote)) return false;
        try {
            // The quantity is set inside the try as well, so a refusal from either the field or
            // the button counts as not added.
            f.qtAnimais->SetValor(quantidade);
            f.btAddAnimalClick();
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    qint64 saldoAproveitamento(int cdLote, int fase = kFase) {
        // Carcasses still for sale, as the program's own query gives them: 5 dead less 3 sold
        // gives 2. The phase matters, and the hospital lot has to be asked with 9.
        TvdQuery c(&r.Conexao());
        return mrSQLFirebird.RetornaSaldoLoteAproveitamento(c, QString::number(fase), QString::number(cdLote));
    }
    // Deaths count as negative quantities and salvage sales as 0, so the sum is the live stock.
    int vivos(int cdLote) { return inteiro(QStringLiteral("SELECT SUM(qtAnimais) FROM emrMovAnimais WHERE cdLote = %1").arg(cdLote)); }
    int vendas() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE flTipo = 'V'")); }
};

// 5 dead, offered whole when chosen; another station then sells 3 of them: the 3 of this
// sale are refused after the save with the one message that names the lot, and nothing of the
// load stays. The 2 left are then offered and sold out of the dead only.
TEST_F(ManejoAproveitamentoLote, MaisCarcacasQueMortesRecusadasDepoisDeGravar) {
    loteComMortos(r, kLote, kFase, QDate(2025, 5, 20), 5);
    auto hub = abreHub(kFase, 5001);
    ASSERT_TRUE(hub);
    // Counted before the attempt, to show afterwards that the refused save left no load behind.
    const int cargas = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal"));
    int outra = 0;
    ASSERT_TRUE(ManejoTeste::AoAbrir<TFormLote>(hub->spIncluir, [&](TFormLote& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Venda de Aproveitamento"));
        cabecalho(f, kHoje);
        ASSERT_TRUE(adiciona(f, QStringLiteral("L10"), 3)) << mensagens.join(QLatin1Char('|')).toStdString();
        // Comes after the lot was added while 5 carcasses were free, so the form's earlier check
        // has already passed. Only 2 are left for the 3 listed, and it is the save that has to
        // notice.
        outra = vendaDeOutraEstacao(r, kLote, kFase, QDate(2025, 5, 25), 3);
        mensagens.clear();
        EXPECT_FALSE(confirma(f));
        // The date in the message is that of the sale being saved, not that of the other
        // station's.
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Lote: L10\r\nEssa quantidade de animais (3) não está disponível em 01/06/25 para a "
                                                        "operação de \"Venda de Aproveitamento\".\r\n")});
        // a new sale: the date is where the user corrects it
        QWidget* foco = f.focusWidget();
        // The focus may sit on an inner editor of the date field, so a child of it counts as the
        // field too.
        EXPECT_TRUE(foco && (foco == f.daMovimentacao || f.daMovimentacao->isAncestorOf(foco)))
            << (foco ? foco->objectName().toStdString() : "nenhum");
        // The refused lot stays listed, so the user can correct the sale without typing it again.
        EXPECT_EQ(f.cdsGLote.Visiveis(), 1);
    }));
    // The other station's sale is left out by its code; no other sale may exist after the refusal.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE flTipo = 'V' AND cdMovAnimais <> %1").arg(outra)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), cargas);
    EXPECT_EQ(saldoAproveitamento(kLote), 2);

    mensagens.clear();
    ASSERT_TRUE(ManejoTeste::AoAbrir<TFormLote>(hub->spIncluir, [&](TFormLote& f) {
        cabecalho(f, kHoje);
        ASSERT_TRUE(digita(f.seLote, QStringLiteral("L10")));
        // The balance is read with the lot typed but nothing added: 5 dead less the other
        // station's 3.
        EXPECT_EQ(f.GetSaldo(), 2);
        // One more than the balance is refused at the add button already, unlike the first sale,
        // which was overtaken only afterwards.
        EXPECT_FALSE(adiciona(f, {}, 3));
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("A quantidade deve ser menor ou igual ao saldo do lote (2 leitões).")});
        ASSERT_TRUE(adiciona(f, {}, 2)) << mensagens.join(QLatin1Char('|')).toStdString();
        captura(f, QStringLiteral("venda_lote_aproveitamento"));
        EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    // Read as live quantity, carcasses, kind of sale and phase: no live animal is taken and 2
    // carcasses go out of phase 4.
    EXPECT_EQ(texto(QStringLiteral("SELECT qtAnimais || '|' || qtAnimaisPosAbate || '|' || flTipoVenda || '|' || cdFase FROM emrMovAnimais "
                                   "WHERE flTipo = 'V' AND cdMovAnimais <> %1")
                        .arg(outra)),
              QStringLiteral("0|-2|O|4"));
    // the live stock is the entry less the dead; the carcasses are all sold
    EXPECT_EQ(vivos(kLote), 15);
    EXPECT_EQ(saldoAproveitamento(kLote), 0);
    hub->AtualizaDados();
    // Two rows of the same lot: the other station's sale and the one just saved. The refresh comes
    // first so that the list is read again.
    EXPECT_EQ(vendasDaLista(*hub), (QStringList{QStringLiteral("10|O"), QStringLiteral("10|O")}));
}

// Two lots listed, then the date changed: the user is asked first; "Não" puts the date back
// and keeps the lots, "Sim" empties the list.
TEST_F(ManejoAproveitamentoLote, TrocaDeDataPerguntaAntesDeApagarOsLotes) {
    loteComMortos(r, kLote, kFase, QDate(2025, 5, 20), 5);
    loteComMortos(r, kLote2, kFase, QDate(2025, 5, 20), 4);
    // The answer given to the questions: 7 is "Não" and 6 is "Sim", as the two cases below show.
    int resposta = 7;
    auto hub = abreHub(kFase, 5001);
    ASSERT_TRUE(hub);
    // Answers the form's questions and records their texts. It holds the answer by reference, so
    // each case changes it without a new handler.
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mensagens << t;
        return resposta;
    });
    ASSERT_TRUE(ManejoTeste::AoAbrir<TFormLote>(hub->spIncluir, [&](TFormLote& f) {
        cabecalho(f, kHoje);
        ASSERT_TRUE(adiciona(f, QStringLiteral("L10"), 1));
        ASSERT_TRUE(adiciona(f, QStringLiteral("L11"), 1)) << mensagens.join(QLatin1Char('|')).toStdString();
        struct Caso {
            int resposta;
            QDate data;
            int linhas;
        } casos[] = {{7, kHoje, 2}, {6, kHoje.addDays(-1), 0}};
        // "Não" has to come first: it leaves both lots and the old date in place, so typing the
        // same new date again is still a change for "Sim" to confirm.
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.resposta);
            mensagens.clear();
            resposta = c.resposta;
            // Both cases type 31/05; whether it stays is seen in the date and the number of lots
            // checked afterwards.
            EXPECT_TRUE(dataSai(f.daMovimentacao, kHoje.addDays(-1)));
            EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Ao modificar a data da venda todos os lotes já incluídos nesta venda serão apagados."),
                                              QStringLiteral("Confirmar a alteração na data da venda?")}));
            EXPECT_EQ(f.daMovimentacao->GetData(), c.data);
            EXPECT_EQ(f.cdsGLote.Visiveis(), c.linhas);
        }
        EXPECT_TRUE(f.seLote->text().isEmpty());
    }));
    // Nothing was confirmed, so neither answer may have written a sale.
    EXPECT_EQ(vendas(), 0);
}

// Excluir on a salvage sale of the list takes its movement and the rows tied to it: a sale the
// form made with its load, and one written without a load (by another program), which the
// form lists alone.
TEST_F(ManejoAproveitamentoLote, ExcluirLevaOMovimentoEAsLinhasLigadas) {
    loteComMortos(r, kLote, kFase, QDate(2025, 5, 20), 5);
    loteComMortos(r, kLote2, kFase, QDate(2025, 5, 20), 1);
    auto hub = abreHub(kFase, 5001);
    ASSERT_TRUE(hub);
    // The first round's deletion has to give the carcasses back, as the second round again starts
    // from 5 dead with none sold.
    for (const bool pelaTela : {true, false}) {
        SCOPED_TRACE(pelaTela ? "feita pela tela" : "sem carga");
        if (pelaTela) {
            ASSERT_TRUE(ManejoTeste::AoAbrir<TFormLote>(hub->spIncluir, [&](TFormLote& f) {
                cabecalho(f, kHoje);
                ASSERT_TRUE(adiciona(f, QStringLiteral("L10"), 2)) << mensagens.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
            }));
        } else {
            // The buyer is filled in afterwards, but the load stays empty: that is the case this
            // round is for.
            const int v = vendaDeOutraEstacao(r, kLote, kFase, QDate(2025, 5, 25), 2);
            r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdEntidade = %1 WHERE cdMovAnimais = %2").arg(kComprador).arg(v));
        }
        // The highest code is the sale just made, as the linked row is inserted only later.
        const int venda = inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'V'"));
        ASSERT_GT(venda, 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdMovAnimais = %1 AND cdCargaAnimal IS NOT NULL").arg(venda)),
                  pelaTela ? 1 : 0);
        // 5 dead less the 2 just sold, whichever way the sale was written.
        EXPECT_EQ(saldoAproveitamento(kLote), 3);
        TMovimentoTeste ligada;
        ligada.lote = kLote2;
        ligada.fase = kFase;
        ligada.tipo = QStringLiteral("C");
        ligada.data = QDate(2025, 5, 25);
        // A movement in another lot that points to the sale as its pair. It must go with the sale
        // although its lot is not the one being deleted from.
        ligada.par = venda;
        const int linhaLigada = r.InsereMovimento(ligada);
        // The rows were written without the list knowing, so it is read again before the sale is
        // looked up in it.
        hub->AtualizaDados();
        ASSERT_TRUE(ManejoTeste::Posiciona(*hub, hub->gridVendaLote, QStringLiteral("cdMovAnimais"), venda));
        mensagens.clear();
        ASSERT_TRUE(ManejoTeste::AoAbrir<TFormLote>(hub->spExcluir, [&](TFormLote& f) {
            // The form opens with the sale's one lot, including when there is no load to gather
            // lots from.
            EXPECT_EQ(f.cdsGLote.Visiveis(), 1);
            EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
        }));
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdMovAnimais IN (%1, %2)").arg(venda).arg(linhaLigada)), 0);
        EXPECT_EQ(saldoAproveitamento(kLote), 5);
        // Only the sale and its linked row go; the death stays, which is why the balance is back
        // to 5.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE flTipo = 'O' AND cdLote = %1").arg(kLote)), 1);
        EXPECT_TRUE(vendasDaLista(*hub).isEmpty());
    }
}

// The hospital's salvage item sells the carcasses of the hospital lot in phase 9, even of
// deaths older than the 100 days that bound the other lots.
TEST_F(ManejoAproveitamentoLote, HospitalOfereceOLoteDoHospitalNaFase9) {
    ContextoGranja.flHospital = QStringLiteral("U");
    // The code comes from the program's own lookup for farm 1, and being 0 or less it makes
    // loteComMortos build the hospital lot.
    const int hospital = int(LoteHospitalDaGranja(1));
    // 10/01 is 142 days before the sale of 01/06, well past the 100-day limit.
    loteComMortos(r, hospital, 9, QDate(2025, 1, 10), 3);
    auto hub = abreHub(9, 7001);
    ASSERT_TRUE(hub);
    const QStringList l = linhas(*hub);
    const int i = l.indexOf(QStringLiteral("Venda Aproveitamento=tabVendaLote#7001"));
    // Must be above 0 and not just found, because the item before it is read next.
    ASSERT_GT(i, 0) << l.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(l[i - 1].endsWith(QStringLiteral("=tabVendaLote#71"))) << l[i - 1].toStdString();
    ASSERT_EQ(hub->ListEsq->vdItemID(), 7001);
    ASSERT_TRUE(ManejoTeste::AoAbrir<TFormLote>(hub->spIncluir, [&](TFormLote& f) {
        EXPECT_EQ(f.cdFase, 9);
        cabecalho(f, kHoje);
        // No lot was typed: the form has already chosen the hospital's, and so adiciona is called
        // with an empty name below.
        EXPECT_EQ(f.PegaCodigoLote(), QString::number(hospital));
        EXPECT_EQ(f.GetSaldo(), 3);
        ASSERT_TRUE(adiciona(f, {}, 3)) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    // Same layout as a sale from an ordinary lot, with phase 9 and all 3 carcasses in a single
    // row.
    EXPECT_EQ(texto(QStringLiteral("SELECT qtAnimais || '|' || qtAnimaisPosAbate || '|' || flTipoVenda || '|' || cdFase FROM emrMovAnimais "
                                   "WHERE flTipo = 'V' AND cdLote = %1")
                        .arg(hospital)),
              QStringLiteral("0|-3|O|9"));
    EXPECT_EQ(saldoAproveitamento(hospital, 9), 0);
    hub->AtualizaDados();
    EXPECT_EQ(vendasDaLista(*hub), QStringList{QStringLiteral("%1|O").arg(hospital)});
}

// In salvage mode the lot death offers no usable death of its own, and a death whose
// carcasses were sold can neither shrink below them nor go.
TEST_F(ManejoAproveitamentoLote, MorteDoLoteNaoDesfazCarcacasVendidas) {
    loteComMortos(r, kLote, kFase, QDate(2025, 5, 20), 5);
    const int morte = inteiro(QStringLiteral("SELECT cdMovAnimais FROM emrMovAnimais WHERE flTipo = 'O' AND cdLote = %1").arg(kLote));
    // loteComMortos gives the death no cause, so a cause is created, tied to occurrence type 1 and
    // then set on the death that the form will open.
    r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitao, flTerminado, flLeitaoLactante, flSituacao) "
                             "VALUES (901, 'DIARREIA TESTE', 'S', 'S', 'N', 'A')"));
    r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (901, 901, 1)"));
    r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = 901 WHERE cdMovAnimais = %1").arg(morte));
    // 4 of the 5 carcasses are sold, so the death could go down to 4 but no further.
    vendaDeOutraEstacao(r, kLote, kFase, QDate(2025, 5, 25), 4);
    auto hub = abreHub(kFase, 54);
    ASSERT_TRUE(hub);
    struct Caso {
        QChar modo;
        int quantidade;
        QString mensagem;
    } casos[] = {
        {QLatin1Char('A'), 2,
         QStringLiteral("Essa quantidade de animais (2) não está disponível em 20/05/25 para a operação de \"Morte\".\r\nOs animais foram "
                        "usando na Venda de Aproveitamento")},
        {QLatin1Char('E'), 0,
         QStringLiteral("Essa quantidade de animais (5) não está disponível em 20/05/25 para a operação de \"Morte\".\r\nOs animais foram "
                        "usando na Venda de Aproveitamento")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo.toLatin1());
        // The row is selected again for each case, since the form opens on the list's current row.
        ASSERT_TRUE(ManejoTeste::Posiciona(*hub, hub->gridMorteLote, QStringLiteral("cdMovAnimais"), morte));
        mensagens.clear();
        ASSERT_TRUE(ManejoTeste::AoAbrir<TfmrCadMorteIAE>(ManejoTeste::Botao(*hub, c.modo), [&](TfmrCadMorteIAE& f) {
            EXPECT_TRUE(f.cbAproveitavel->isHidden());
            if (c.quantidade) f.qtAnimais->SetValor(c.quantidade);
            EXPECT_FALSE(confirma(f));
        }));
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
        // The refusal must leave the stored death whole, still -5.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT qtAnimais FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(morte)), -5);
    }
}

// The sale refers to the existing death: it takes over the occurrence and the cause and changes
// nothing in the sow's own record.
TEST_F(ManejoAproveitamento, VendaDaMatrizMortaPresaAMorte) {
    int morte = 0;
    const int m = morta(QStringLiteral("MT1"), false, &morte);
    r.InsereMatriz(QStringLiteral("VV1"), QDate(2024, 6, 1));
    // Counted after the death exists, so that any occurrence added by the sale would show.
    const int ocorrencias = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia"));
    // Starts as true so that the check below fails if the callback never ran.
    bool viva = true;
    ASSERT_TRUE(vende(false, QStringLiteral("MT1"), [&](TfcusCadVendaAproveitavelIAE& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Venda Aproveitamento"));
        EXPECT_EQ(f.stCausa->text(), QStringLiteral("Cau&sa da Morte"));
        EXPECT_EQ(f.seCausa->text().trimmed(), QStringLiteral("5 - PROBLEMAS DE APRUMO"));
        // The cause comes from the death and is locked, so the sale can't state a different one.
        EXPECT_FALSE(f.seCausa->isEnabled());
        EXPECT_TRUE(f.gbGTA->isHidden());
        EXPECT_TRUE(f.gbRetiradaRacao->isHidden());
        captura(f, QStringLiteral("venda_aproveitamento_matriz"));
        // a living sow is not offered
        const QString escolhida = f.seAnimal->text();
        viva = digita(f.seAnimal, QStringLiteral("VV1"));
        // Puts the dead sow back after the attempt with the living one, because vende presses the
        // add button as soon as this callback ends.
        ASSERT_TRUE(digita(f.seAnimal, escolhida));
    })) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(viva);
    EXPECT_EQ(texto(QStringLiteral("SELECT flTipo || '|' || cdOcorrencia || '|' || cdCausa FROM emrVenda WHERE cdMatriz = %1").arg(m)),
              QStringLiteral("A|%1|%2").arg(morte).arg(kCausaMorte));
    // The sale must use the death already recorded, not write a second one.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia")), ocorrencias);
    EXPECT_EQ(matriz("flSituacao", m), QStringLiteral("M"));
    // The identification must survive the sale unchanged, like the situation 'M' checked before
    // it.
    EXPECT_EQ(matriz("ID1", m), QStringLiteral("MT1"));

    // the list of the item holds it; the standard one does not
    auto hub = abreHub(0, TfcusTamborimManejo::kItemVendaAproveitamentoAnimal);
    EXPECT_EQ(hub->qyDados->RecordCount(), 1);
    EXPECT_EQ(hub->CaptionData(), QStringLiteral("Data da Venda"));
    hub->ListEsq->SelecionaItem(5);
    processa();
    EXPECT_EQ(hub->qyDados->RecordCount(), 0);
}

// A carcass sale needs a death occurrence to refer to, and situation 'M' alone is not enough. The
// boar is closed by hand here instead of through morta, which would also write the occurrence.
TEST_F(ManejoAproveitamento, ReprodutorSemRegistroDeMorteNaoGrava) {
    const int b = novoReprodutor(QStringLiteral("RB1"), QDate(2024, 6, 1));
    r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'M', dtSaida = '2025-05-10' WHERE cdReprodutor = %1").arg(b));
    const int cargas = inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal"));
    mensagens.clear();
    // The result alone doesn't tell why the sale failed, so the message is checked too.
    EXPECT_FALSE(vende(true, QStringLiteral("RB1")));
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Não foi encontrado o registro de morte deste animal, contate o suporte da VANDOREL")))
        << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdReprodutor = %1").arg(b)), 0);
    // The refusal must leave neither a sale nor an empty load.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), cargas);
}

// A sow death whose carcass a salvage sale used stays, with the reason.
TEST_F(ManejoAproveitamento, MorteDeMatrizVendidaNaoSeExclui) {
    int morte = 0;
    const int m = morta(QStringLiteral("MT2"), false, &morte);
    // The sale goes through the form and not through SQL, so it is tied to the death just as a
    // user's would be.
    ASSERT_TRUE(vende(false, QStringLiteral("MT2"))) << mensagens.join(QLatin1Char('|')).toStdString();
    auto hub = abreHub(0, 6);
    // Selects the sow's death in the occurrence list, the row that the delete button will open.
    ASSERT_TRUE(ManejoTeste::Posiciona(*hub, hub->gridOcorrencia, QStringLiteral("cdOcorrencia"), morte));
    mensagens.clear();
    ASSERT_TRUE(ManejoTeste::AoAbrir<TfmrCadMorteMatrizReprodutorIAE>(hub->spExcluir, [&](TfmrCadMorteMatrizReprodutorIAE& f) {
        EXPECT_TRUE(f.cbAproveitavel->isHidden());
        EXPECT_FALSE(confirma(f));
    }));
    // The date quoted is that of the sale, 12/05, as typed by vende, not that of the death on
    // 10/05.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não é possível excluir esta Morte pois o animal MT2 foi usando na Venda Aproveitamento em "
                                                    "12/05/25")});
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(morte)), 1);
    // Refusing the deletion must also leave the sow dead, as undoing the death would leave a
    // carcass sale for a living animal.
    EXPECT_EQ(matriz("flSituacao", m), QStringLiteral("M"));
}

}  // namespace
