// A lot sale load written and read back: the load record, one sale movement per lot with its
// share of value and weight, the GTA, a stored load opened again, rows removed, the whole
// load deleted, and a save that fails half-way leaving nothing behind.
#include "LoteFormTeste.h"

#include "events/lots/TfmrCadVendaLoteIAE.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdTime.h"

#include <QLabel>
#include <QTableView>

namespace {

// Stock is 40 head for the first and 30 for the second, so the loads of 30 and 20 used below fit
// once, but not twice in a row for lot 10.
constexpr int kLoteA = 10, kLoteB = 11;

// A variant that fails while saving: on the n-th row saved, or on deleting a row.
class TVendaLoteFalha : public TfmrCadVendaLoteIAE {
public:
    // Static because the form is created by name through the registry, and a test must be able to
    // set the failure before it has the object. Zero never matches, as the count of saved rows
    // starts at 1.
    static inline int falhaNaLinha = 0;
    static inline bool falhaAoExcluir = false;
    // Belongs to the form and keeps counting from one confirm to the next, so a retry on the same
    // form has to set it back.
    int linhas = 0;
    void AposGravarItemVenda() override {
        // Runs after a row is saved: with falhaNaLinha at 2, the first row has been written and
        // the second too when the save breaks.
        if (++linhas == falhaNaLinha) throw EvdErro(QStringLiteral("falha de teste"));
    }
    void ExcluiItemVenda() override {
        // The base delete is done first and the failure comes after it, so the test shows that a
        // deletion already carried out is undone.
        TfmrCadVendaLoteIAE::ExcluiItemVenda();
        if (falhaAoExcluir) throw EvdErro(QStringLiteral("falha de teste"));
    }
};

// Saves loads through the form and reads the tables directly, so that a test compares what reached
// the database and not what the screen shows.
class FormVendaLoteGravacao : public TTesteFormLote {
protected:
    void SetUp() override {
        TTesteFormLote::SetUp();
        if (!TRegistroFormularios::Registrada(QStringLiteral("TVendaLoteFalha")))
            TRegistroFormularios::RegisterClass(QStringLiteral("TVendaLoteFalha"), [](QWidget* dono) -> QWidget* {
                auto* f = new TVendaLoteFalha;
                f->setParent(dono);
                return f;
            });
        // The flags are static and would survive a test that stopped at a failed assertion, so
        // each test starts with them off.
        TVendaLoteFalha::falhaNaLinha = 0;
        TVendaLoteFalha::falhaAoExcluir = false;
        lote(kLoteA, 6, QDate(2025, 5, 1), 40);
        lote(kLoteB, 6, QDate(2025, 5, 1), 30);
    }
    std::unique_ptr<TfmrCadVendaLoteIAE> abre(QChar modo = QLatin1Char('I'), int cdMovAnimais = 0,
                                              const char* classe = "TfmrCadVendaLoteIAE") {
        auto f = abreMovimento<TfmrCadVendaLoteIAE>(classe, modo, 6, cdMovAnimais);
        // A new load needs a date and a buyer before it can be saved. A stored one brings its own,
        // and setting them here would alter it.
        if (f && modo == QLatin1Char('I')) {
            f->daMovimentacao->SetData(kHoje);
            f->daMovimentacaoEnter();
            escolhe(f->seEntidade, kEntidade);
        }
        return f;
    }
    void adiciona(TfmrCadVendaLoteIAE& f, int cdLote, int quantidade, double peso = 0) {
        escolhe(f.seLote, cdLote);
        f.qtAnimais->SetValor(quantidade);
        // A weight of 0 leaves the row's field alone, for the loads weighed as a whole.
        if (peso > 0) f.Peso->SetValor(peso);
        f.btAddAnimalClick();
    }
    // Saves a load of the rows (lot, quantity, row weight); its first movement.
    int gravaCarga(const std::vector<std::tuple<int, int, double>>& linhas, double valor, double pesoTotal) {
        auto f = abre();
        if (!f) return 0;
        // A total of 0 asks for weights by row. The box is checked before the rows are added,
        // because the row's weight field is hidden until then.
        if (pesoTotal == 0) f->cbPeso->SetChecked(true);
        for (const auto& [l, q, p] : linhas) adiciona(*f, l, q, p);
        if (pesoTotal > 0) f->PesoTotal->SetValor(pesoTotal);
        if (valor > 0) f->moValor->SetValor(valor);
        // The highest code before the save separates the new movements from older ones: the
        // smallest sale code above it is the first row of this load.
        const int antes = inteiro(QStringLiteral("SELECT COALESCE(MAX(cdMovAnimais), 0) FROM emrMovAnimais"));
        EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        return inteiro(QStringLiteral("SELECT MIN(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'V' AND cdMovAnimais > %1").arg(antes));
    }
    // Reads the first sale of the lot, with NULL written out; it gives an empty text when the lot
    // has no sale.
    QString venda(int lote, const char* colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT %1 FROM emrMovAnimais WHERE flTipo = 'V' AND cdLote = %2").arg(QLatin1String(colunas)).arg(lote);
        c.Open();
        // From here on r is this list and hides the fixture's r, which the query above has already
        // used for its connection.
        QStringList r;
        for (int i = 0; !c.IsEmpty() && i < c.FieldCount(); ++i)
            r << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return r.join(QLatin1Char('|'));
    }
    int vendas() { return conta(QStringLiteral("FROM emrMovAnimais WHERE flTipo = 'V'")); }
    int cargas() { return conta(QStringLiteral("FROM emrCargaAnimal")); }
};

TEST_F(FormVendaLoteGravacao, ValorEPesoDaCargaRepartidosPorPesoOuPorCabeca) {
    // the change log is written for a registered user
    const QString usuario = vdAplicacao.GetcdUsuario();
    vdAplicacao.SetUsuario(QStringLiteral("0"));
    // Puts the user back when the test ends, also when a failed ASSERT returns early.
    struct TVolta {
        QString u;
        ~TVolta() { vdAplicacao.SetUsuario(u); }
    } volta{usuario};
    // No row weight is given, so both amounts are shared by head. Lot 10 has 30 of 50: 1000 * 30 /
    // 50 = 600 in value and 500 * 30 / 50 = 300 in weight. Lot 11 gets the remaining 400 and 200.
    gravaCarga({{kLoteA, 30, 0}, {kLoteB, 20, 0}}, 1000, 500);
    const int carga = inteiro(QStringLiteral("SELECT MAX(cdCargaAnimal) FROM emrCargaAnimal"));
    ASSERT_GT(carga, 0);
    EXPECT_EQ(venda(kLoteA, "qtAnimais, Peso, Valor, cdCargaAnimal, flTipoVenda, cdEntidade"),
              QStringLiteral("-30|300|600|%1|N|%2").arg(carga).arg(kEntidade));
    EXPECT_EQ(venda(kLoteB, "qtAnimais, Peso, Valor, cdCargaAnimal"), QStringLiteral("-20|200|400|%1").arg(carga));
    // The casts drop the decimals, so the comparison does not depend on how the database prints
    // them.
    EXPECT_EQ(texto(QStringLiteral("SELECT CAST(vlTotal AS INTEGER) || '|' || CAST(qtPesoTotal AS INTEGER) || '|' || cdEmpresa "
                                   "FROM emrCargaAnimal WHERE cdCargaAnimal = %1")
                        .arg(carga)),
              QStringLiteral("1000|500|1"));
    // every movement has its change-log row
    EXPECT_EQ(conta(QStringLiteral("FROM evdLog WHERE UPPER(nmTabela) = 'EMRMOVANIMAIS'")), 2);

    // Gives lot 10 its 40 head back. With a single row there is nothing to share, and it takes the
    // whole 800 and 2000.
    r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE flTipo = 'V'"));
    gravaCarga({{kLoteA, 40, 0}}, 800, 2000);
    EXPECT_EQ(venda(kLoteA, "qtAnimais, Peso, Valor"), QStringLiteral("-40|2000|800"));
}

TEST_F(FormVendaLoteGravacao, SemGtaAsCincoColunasFicamNulas) {
    auto f = abre();
    ASSERT_TRUE(f);
    adiciona(*f, kLoteA, 10);
    f->PesoTotal->SetValor(1000);
    f->moValor->SetValor(500);
    // The group is filled while the box is checked and then unchecked, so values are left in the
    // fields; the save must go by the box and not by them.
    f->cbGTA->SetChecked(true);
    f->edtGTA->setText(QStringLiteral("G-1"));
    f->daGTA->SetData(kHoje);
    f->daCarrega->SetData(kHoje);
    f->daRetirada->SetData(kHoje.addDays(-1));
    f->hrRetirada->SetHora(QTime(20, 0));
    f->cbGTA->SetChecked(false);
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // Each null column turns into an N, so five of them together mean that nothing of the group
    // was stored. No condition is needed, as this is the one load in the test.
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(GTA, 'N') || COALESCE(CAST(dtGTA AS VARCHAR(20)), 'N') || "
                                   "COALESCE(CAST(dtCarregamento AS VARCHAR(20)), 'N') || COALESCE(CAST(dtRetiradaRacao AS VARCHAR(20)), 'N') || "
                                   "COALESCE(CAST(hrRetiradaRacao AS VARCHAR(30)), 'N') FROM emrCargaAnimal")),
              QStringLiteral("NNNNN"));
    // the form is empty for the next load
    EXPECT_EQ(f->cdsGLote.Visiveis(), 0);
    EXPECT_TRUE(f->CargaAnimal().isEmpty());
}

TEST_F(FormVendaLoteGravacao, CargaReabertaEscolheOModoDePeso) {
    // The rows weigh 300 / 30 = 10 and 250 / 20 = 12.5 kg a head, and the form must come back in
    // the mode of weights by row, with their sum of 550 as the total.
    const int individual = gravaCarga({{kLoteA, 30, 300}, {kLoteB, 20, 250}}, 1000, 0);
    ASSERT_GT(individual, 0);
    auto a = abre(QLatin1Char('A'), individual);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->cdsGLote.Visiveis(), 2);
    EXPECT_TRUE(a->cbPeso->Checked());
    EXPECT_EQ(a->PesoIndividual(), 1);
    EXPECT_DOUBLE_EQ(a->PesoTotal->GetValor(), 550);
    EXPECT_DOUBLE_EQ(a->moValor->GetValor(), 1000);
    // Operacao answers 'I' even on a load opened for alteration; OperacaoAbertura is the one that
    // keeps the mode the form was opened in.
    EXPECT_EQ(a->Operacao(), QLatin1Char('I'));
    EXPECT_EQ(a->OperacaoAbertura(), QLatin1Char('A'));
    // The form is left before its movements are deleted underneath it.
    a->reject();

    // Frees the stock for the second load: lot 10 has 40, and with 30 still sold another 30 would
    // not fit.
    r.Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE flTipo = 'V'"));
    // Shared by head, the rows get 300 and 200 kg, both 10 kg a head, and the form must reopen
    // with one weight for the whole load.
    const int total = gravaCarga({{kLoteA, 30, 0}, {kLoteB, 20, 0}}, 1000, 500);
    auto b = abre(QLatin1Char('A'), total);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->cbPeso->Checked());
    EXPECT_DOUBLE_EQ(b->PesoTotal->GetValor(), 500);
    EXPECT_EQ(b->lqtAnimais->text(), QStringLiteral("Quantidade: 50"));
}

TEST_F(FormVendaLoteGravacao, LinhaRemovidaSoSaiDoBancoAoConfirmar) {
    const int primeira = gravaCarga({{kLoteA, 30, 0}, {kLoteB, 20, 0}}, 1000, 500);
    ASSERT_GT(primeira, 0);
    // A financial movement whose origin is the first sale; it has to go when that sale is deleted.
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, flSituacao, "
                             "cdOrigemMovimento) VALUES (901, 7, 1, 600, 'F', %1)")
                  .arg(primeira));
    // cancelled: the row stays stored
    {
        // The inner block ends this form before the same load is opened again.
        auto f = abre(QLatin1Char('A'), primeira);
        ASSERT_TRUE(f);
        f->PosicionaLinha(0);
        f->btExcluirClick();
        EXPECT_EQ(f->cdsGLote.Visiveis(), 1);
        // The row has left the grid but nothing is deleted until the confirm, so leaving the form
        // keeps both sales.
        f->reject();
    }
    EXPECT_EQ(vendas(), 2);
    auto f = abre(QLatin1Char('A'), primeira);
    ASSERT_TRUE(f);
    f->PosicionaLinha(0);
    f->btExcluirClick();
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // The first visible row is the first movement saved, so its code is the one that must be gone,
    // together with the financial movement that came from it.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(primeira)), 0);
    EXPECT_EQ(conta(QStringLiteral("FROM evdMovFinanceira WHERE cdMovFinanceira = 901")), 0);
    EXPECT_EQ(vendas(), 1);
    // The load record stays while it still has a sale.
    EXPECT_EQ(cargas(), 1);
}

TEST_F(FormVendaLoteGravacao, GravacaoQueFalhaNaoDeixaNada) {
    {
        // Breaks on the second of two rows, when the load record and the first sale have already
        // been written.
        TVendaLoteFalha::falhaNaLinha = 2;
        auto f = abre(QLatin1Char('I'), 0, "TVendaLoteFalha");
        ASSERT_TRUE(f);
        adiciona(*f, kLoteA, 30);
        adiciona(*f, kLoteB, 20);
        f->PesoTotal->SetValor(500);
        EXPECT_THROW(f->Confirma(), EvdErro);
        EXPECT_EQ(vendas(), 0);
        EXPECT_EQ(cargas(), 0);
        // The failed save must leave the screen as it was, with both rows and still in inclusion,
        // so the user can confirm again without typing the load anew.
        EXPECT_EQ(f->cdsGLote.Visiveis(), 2);
        EXPECT_EQ(f->Operacao(), QLatin1Char('I'));
        TVendaLoteFalha::falhaNaLinha = 0;
        // The count stood at 2 after the failure. The cast holds because abre created the form
        // under this very class name.
        static_cast<TVendaLoteFalha*>(f.get())->linhas = 0;
        EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vendas(), 2);
    }
    const int primeira = inteiro(QStringLiteral("SELECT MIN(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'V'"));
    TVendaLoteFalha::falhaAoExcluir = true;
    auto a = abre(QLatin1Char('A'), primeira, "TVendaLoteFalha");
    ASSERT_TRUE(a);
    a->PosicionaLinha(0);
    a->btExcluirClick();
    EXPECT_THROW(a->Confirma(), EvdErro);
    EXPECT_EQ(vendas(), 2);
    // The row taken out before the failed confirm is visible again, marked 'A' like a stored row,
    // so the grid agrees with the database once more.
    ASSERT_EQ(a->cdsGLote.Visiveis(), 2);
    EXPECT_EQ(a->cdsGLote.Visivel(0).Ativo, QLatin1Char('A'));
    EXPECT_EQ(a->OperacaoAbertura(), QLatin1Char('A'));
}

TEST_F(FormVendaLoteGravacao, ExclusaoDaCargaPerguntaUmaVez) {
    const int primeira = gravaCarga({{kLoteA, 30, 0}, {kLoteB, 20, 0}}, 1000, 500);
    ASSERT_GT(primeira, 0);
    {
        auto f = abre(QLatin1Char('E'), primeira);
        ASSERT_TRUE(f);
        // This answer turns the deletion down, so the confirm ends in an abort and both sales and
        // the load remain.
        resposta = 7;
        mensagens.clear();
        EXPECT_THROW(f->Confirma(), EAbortSilencioso);
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Todas as 2 vendas desta carga serão excluídos.\r\nConfirma a exclusão?\r\n\r\nOBS: "
                                                        "se você quiser excluir a venda de apenas um lote deve editar o lançamento.")});
        EXPECT_EQ(vendas(), 2);
        EXPECT_EQ(cargas(), 1);
    }
    auto f = abre(QLatin1Char('E'), primeira);
    ASSERT_TRUE(f);
    resposta = 6;
    mensagens.clear();
    ASSERT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    // One question covers the whole load, although two sales are deleted.
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(cargas(), 0);
}

// A sale into a lot of the database's second farm: the paired purchase, its removal when the
// sale becomes external, the delete refused once the bought animals moved on, and the
// current farm back as it was after every step.
class FormVendaOutraGranja : public FormVendaLoteGravacao {
protected:
    // The nursery lot that sells, on the current farm, and the lot that receives, on farm 2.
    static constexpr int kCreche = 12, kDestino = 20;
    void SetUp() override {
        FormVendaLoteGravacao::SetUp();
        // Farm 2 gets flSPS 'C' and flHospital 'N', while the current farm is set to 'U' in both
        // below. The values differ on purpose, so a context left on the wrong farm shows up in
        // granjaIntacta.
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET nmEmpresa = 'SEGUNDA', flSPS = 'C', flPreCreche = 'N', flCreche = 'S', "
                                 "flRecria = 'N', flTerminacao = 'S', flHospital = 'N', flLocalizacao = 'N' WHERE cdEmpresa = 2"));
        // The last argument puts the lot on farm 2. Its situation is 'A', with no animals yet, and
        // the first purchase is expected to change it.
        r.InsereLoteComDatas(kDestino, QStringLiteral("DESTINO"), QStringLiteral("A"), {}, {}, {}, 2);
        lote(kCreche, 4, QDate(2025, 5, 1), 40);
        ContextoGranja.flSPS = QStringLiteral("U");
        ContextoGranja.flHospital = QStringLiteral("U");
        empresa = ContextoGranja.cdEmpresa;
    }
    // Checks the farm's code, the filter used in queries and two of its settings, because a switch
    // that restored just the code would leave the others pointing at farm 2.
    void granjaIntacta() {
        EXPECT_EQ(ContextoGranja.cdEmpresa, empresa);
        EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa = ") + empresa);
        EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("U"));
        EXPECT_EQ(ContextoGranja.flHospital, QStringLiteral("U"));
    }
    // 30 piglets of the nursery lot sold into the second farm's lot; the sale's code.
    int vendeParaSegunda() {
        auto f = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'I', 4);
        if (!f) return 0;
        f->daMovimentacao->SetData(kHoje);
        f->daMovimentacaoEnter();
        EXPECT_FALSE(f->gbTipoVenda->isHidden());
        f->rbVendaGranjaMirel->setChecked(true);
        f->rbVendaGranjaMirelClick();
        EXPECT_TRUE(f->seNota->isHidden());
        escolhe(f->seGranja, 2);
        escolhe(f->seLoteDestino, kDestino);
        // The destination lot has no animals of its own to give a phase, and the form answers 4,
        // the phase of the nursery lot being sold.
        EXPECT_EQ(f->PegaFaseDestino(), QStringLiteral("4"));
        adiciona(*f, kCreche, 30);
        f->PesoTotal->SetValor(600);
        f->moValor->SetValor(3000);
        EXPECT_NO_THROW(f->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
        // The sale is the outgoing row on the selling lot; compra finds its pair on the other
        // farm.
        return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'V' AND cdLote = %1").arg(kCreche));
    }
    QString linha(int cdMovAnimais, const char* colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT %1 FROM emrMovAnimais WHERE cdMovAnimais = %2").arg(QLatin1String(colunas)).arg(cdMovAnimais);
        c.Open();
        QStringList r;
        for (int i = 0; !c.IsEmpty() && i < c.FieldCount(); ++i)
            r << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return r.join(QLatin1Char('|'));
    }
    int compra() { return inteiro(QStringLiteral("SELECT MAX(cdMovAnimais) FROM emrMovAnimais WHERE flTipo = 'C' AND cdLote = %1").arg(kDestino)); }
    QString empresa;
};

TEST_F(FormVendaOutraGranja, CompraPareadaNaOutraGranjaESaiQuandoAVendaFicaExterna) {
    const int venda = vendeParaSegunda();
    ASSERT_GT(venda, 0);
    granjaIntacta();
    const int c = compra();
    ASSERT_GT(c, 0);
    // The two rows mirror each other: the purchase is on farm 2 and names farm 1, the sale the
    // reverse, and each carries the other's lot and code. The purchase has +30 against the -30 of
    // the sale, with the same weight and value.
    EXPECT_EQ(linha(c, "flTipo, cdEmpresa, cdGranja, cdFase, qtAnimais, cdLote2, cdMovAnimais2, Peso, Valor"),
              QStringLiteral("C|2|1|4|30|%1|%2|600|3000").arg(kCreche).arg(venda));
    // The buyer is a farm here, so no entity is stored on the sale.
    EXPECT_EQ(linha(venda, "cdEmpresa, cdGranja, cdLote2, cdMovAnimais2, cdEntidade"), QStringLiteral("1|2|%1|%2|NULL").arg(kDestino).arg(c));
    // The purchase has brought the empty lot from 'A' to situation 4, the phase of the piglets it
    // received.
    EXPECT_EQ(texto(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(kDestino)), QStringLiteral("4"));

    // the stored sale opens on the other farm's destination
    auto a = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'A', 4, venda);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->rbVendaGranjaMirel->isChecked());
    EXPECT_EQ(CodigoEscolhido(a->seLoteDestino, "cdLote"), QString::number(kDestino));
    // Turning the sale external needs a buyer in place of the farm, chosen just below before the
    // confirm.
    a->rbVendaExterna->setChecked(true);
    a->rbVendaExternaClick();
    escolhe(a->seEntidade, kEntidade);
    ASSERT_NO_THROW(a->Confirma()) << mensagens.join(QLatin1Char('|')).toStdString();
    granjaIntacta();
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(c)), 0);
    // The sale itself survives with its 30 head; just the links to the other farm are cleared and
    // the buyer is filled in.
    EXPECT_EQ(linha(venda, "cdMovAnimais2, cdLote2, cdGranja, cdSalaLote2, cdEntidade, qtAnimais"),
              QStringLiteral("NULL|NULL|NULL|NULL|%1|-30").arg(kEntidade));
}

TEST_F(FormVendaOutraGranja, ExclusaoRecusadaQuandoOsLeitoesJaSairamDoDestino) {
    const int venda = vendeParaSegunda();
    ASSERT_GT(venda, 0);
    const int c = compra();
    // The 30 bought piglets leave the destination two days later. Without the purchase, that lot
    // would fall to 0 - 30 = -30, so the delete has to be refused.
    TMovimentoTeste saida;
    saida.lote = kDestino;
    saida.fase = 4;
    saida.tipo = QStringLiteral("V");
    saida.data = kHoje.addDays(2);
    saida.quantidade = -30;
    saida.nascimento = QDate(2025, 3, 1);
    saida.empresa = 2;
    r.InsereMovimento(saida);
    auto e = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'E', 4, venda);
    ASSERT_TRUE(e);
    mensagens.clear();
    EXPECT_THROW(e->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1);
    // The message must name both the lot and its farm, because the user is working on the selling
    // farm and the obstacle is on the other one.
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("\"DESTINO\" da granja \"SEGUNDA\""))) << mensagens.first().toStdString();
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("Você não pode excluir"))) << mensagens.first().toStdString();
    granjaIntacta();
    // Both halves of the pair must remain; a delete that took one of them would leave the other
    // linked to nothing.
    EXPECT_EQ(conta(QStringLiteral("FROM emrMovAnimais WHERE cdMovAnimais IN (%1, %2)").arg(venda).arg(c)), 2);
    EXPECT_EQ(cargas(), 1);
}

// A destination lot whose stock does not stand refuses a new row with a message naming the
// lot and its farm, never in silence, and nothing is written.
TEST_F(FormVendaOutraGranja, NovaLinhaRecusadaPeloDestinoAvisa) {
    // An exit of 10 from a lot that has received nothing, so the destination's stock stands at -10
    // before the sale is even tried.
    TMovimentoTeste saida;
    saida.lote = kDestino;
    saida.fase = 4;
    saida.tipo = QStringLiteral("O");
    saida.data = QDate(2025, 5, 20);
    saida.quantidade = -10;
    saida.empresa = 2;
    r.InsereMovimento(saida);
    // Cleared before the form is opened, so the single message counted at the end also rules out
    // any from opening or filling it.
    mensagens.clear();
    auto f = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'I', 4);
    ASSERT_TRUE(f);
    f->daMovimentacao->SetData(kHoje);
    f->rbVendaGranjaMirel->setChecked(true);
    f->rbVendaGranjaMirelClick();
    escolhe(f->seGranja, 2);
    escolhe(f->seLoteDestino, kDestino);
    adiciona(*f, kCreche, 30);
    f->PesoTotal->SetValor(600);
    EXPECT_THROW(f->Confirma(), EAbortSilencioso);
    ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("\"DESTINO\" da granja \"SEGUNDA\""))) << mensagens.first().toStdString();
    granjaIntacta();
    // The refusal comes from the buying farm, yet the selling side must be left without a sale or
    // a load as well.
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(cargas(), 0);
}

// A lot registered from the destination lookup is registered on the buying farm; closing
// the registration puts the selling farm back.
TEST_F(FormVendaOutraGranja, CadastroPelaPesquisaDeDestinoUsaAGranjaCompradora) {
    auto f = abreMovimento<TfmrCadVendaLoteIAE>("TfmrCadVendaLoteIAE", 'I', 4);
    ASSERT_TRUE(f);
    f->rbVendaGranjaMirel->setChecked(true);
    f->rbVendaGranjaMirelClick();
    escolhe(f->seGranja, 2);
    EXPECT_EQ(f->seLoteDestino->vdFormName(), QStringLiteral("fmrCadLoteIAE"));
    // A plain widget plays the registration form, and the lookup's events are called directly, so
    // no real form is opened.
    QWidget cadastro;
    // The switch happens once the registration form is created, and the whole context goes with
    // it: the farm's code and its flSPS, 'C' on farm 2.
    f->seLoteDestino->EventosCadastro.vdOnAfterCreateForm(f->seLoteDestino, &cadastro);
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("2"));
    EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("C"));
    // Closing with result 0 must restore the selling farm too, so the return does not depend on a
    // lot having been registered.
    f->seLoteDestino->EventosCadastro.vdOnAfterCloseForm(f->seLoteDestino, &cadastro, 0);
    granjaIntacta();
    // a form closed while a registration is open puts the farm back too
    f->seSalaLote2->EventosCadastro.vdOnAfterCreateForm(f->seSalaLote2, &cadastro);
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("2"));
    f.reset();
    granjaIntacta();
}

TEST_F(FormVendaOutraGranja, SemOutraGranjaNaoHaDestino) {
    // The rows that belong to farm 2 go first and the farm's own row last.
    r.Executa(QStringLiteral("DELETE FROM emrLote WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrMetaSuino WHERE cdEmpresa = 2"));
    r.Executa(QStringLiteral("DELETE FROM emrEmpresa WHERE cdEmpresa = 2"));
    // This is the fixture's abre, an inclusion in phase 6 with an external buyer, the one kind of
    // sale left when there is no second farm.
    auto f = abre();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->OutrasGranjas());
    EXPECT_TRUE(f->gbTipoVenda->isHidden());
    EXPECT_TRUE(f->seGranja->isHidden());
    EXPECT_TRUE(f->seLoteDestino->isHidden());
    // The invoice field stays, as in an external sale; it is hidden just when the sale goes to
    // another farm.
    EXPECT_FALSE(f->seNota->isHidden());
}

}  // namespace
