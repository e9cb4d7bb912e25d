// The pharmacy's writes and checks on the stock fixture: purchases with their consumption,
// sales to buyers and to other farms of the database, the screen's refusals, its
// configuration page, the decimals per unit and the saved filter.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/herd/Fases.h"
#include "data/herd/EstoqueTeste.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "finance/Almoxarifado.h"
#include "finance/Farmacia.h"
#include "finance/TfmrFiltroRelFarmacia.h"
#include "support/IdiomaEspanhol.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <gtest/gtest.h>

namespace {

class Farmacia : public TTesteEstoque {
protected:
    void SetUp() override {
        TTesteEstoque::SetUp();
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        // Product 10: a vaccine of 50 doses per bottle used in the nursery (phase 4), which
        // both farms work; farm 2 consumes by purchase.
        vacina(10, QStringLiteral("VACINA CIRCO"), 50);
        r.Executa(QStringLiteral("UPDATE emrVacina SET flCreche = 'S' WHERE cdVacina = 10"));
        vacina(11, QStringLiteral("ANTIBIOTICO"), 10, QLatin1Char('M'));
        r.Executa(QStringLiteral("UPDATE emrVacina SET flReproducao = 'S' WHERE cdVacina = 11"));
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flCreche = 'S', flReproducao = 'N' WHERE cdEmpresa IN (1, 2)"));
        r.Executa(QStringLiteral("UPDATE emrEmpresa SET flConsumoVacinaPelaCompra = 'S' WHERE cdEmpresa = 2"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (5, 'AGROPECUARIA SUL')"));
        r.InsereLote(70, QStringLiteral("4"), {}, 1);
        r.InsereLote(80, QStringLiteral("4"), {}, 2);
    }

    TCompraVacina compra(double qt, double unitario, bool consumo) {
        TCompraVacina c;
        c.cdVacina = QStringLiteral("10");
        c.data = QDate(2025, 3, 10);
        c.quantidade = qt;
        c.unitario = unitario;
        c.consumo = consumo;
        c.cdFase = QStringLiteral("4");
        c.cdLote = QStringLiteral("70");
        return c;
    }
    TVendaVacina vendaGranja(const QString& granja) {
        TVendaVacina v;
        v.cdVacina = QStringLiteral("10");
        v.data = QDate(2025, 3, 12);
        v.quantidade = 2;
        v.unitario = 40;
        v.cdGranja = granja;
        v.cdFase = QStringLiteral("4");
        v.cdLote = QStringLiteral("80");
        return v;
    }
    QString linha(const QString& onde, const QString& colunas) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM emrLancamentoVacina WHERE ") + onde;
        c.Open();
        if (c.IsEmpty()) return QStringLiteral("<nenhuma>");
        QStringList s;
        for (int i = 0; i < c.FieldCount(); ++i) s << (c.Fields(i).IsNull() ? QStringLiteral("NULL") : c.Fields(i).AsString().trimmed());
        return s.join(QLatin1Char('|'));
    }
    int conta(const QString& onde) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM emrLancamentoVacina WHERE ") + onde).toInt();
    }
};

TEST_F(Farmacia, CompraComConsumoGravaAsDuasLinhasComChavesDoGeradorEExclusaoLevaAmbas) {
    const QString compraAntes = GravaCompraVacina(r.Conexao(), QLatin1Char('I'), {}, compra(1, 5, false));
    TvdQuery q(&r.Conexao());
    const QString cd = GravaCompraVacina(r.Conexao(), QLatin1Char('I'), {}, compra(2, 30, true));
    EXPECT_GT(cd.toLongLong(), compraAntes.toLongLong());
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacina = ") + cd, QStringLiteral("flTipoLancamento, qtVacina, vlUnitario, cdEmpresa, cdEntidade, cdNota")),
              QStringLiteral("C|2|30|1|NULL|NULL"));
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacinaOrigem = ") + cd,
                    QStringLiteral("flTipoLancamento, qtVacina, vlUnitario, flTipoAnimal, cdFase, cdLote, cdEmpresa")),
              QStringLiteral("U|-100|0|L|4|70|1"));
    // The consumption's key is the generator's, so the next key drawn is above both.
    const qint64 consumo = valor(QStringLiteral("SELECT cdLancamentoVacina FROM emrLancamentoVacina WHERE cdLancamentoVacinaOrigem = ") + cd).toLongLong();
    const qint64 proxima = mrSQLFirebird.GetMaxField(q, QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina")) + 1;
    EXPECT_GT(proxima, consumo);
    EXPECT_GT(proxima, cd.toLongLong());

    ExcluiCompraVacina(r.Conexao(), cd);
    EXPECT_EQ(conta(QStringLiteral("cdLancamentoVacina = ") + cd + QStringLiteral(" OR cdLancamentoVacinaOrigem = ") + cd), 0);
    EXPECT_EQ(conta(QStringLiteral("cdLancamentoVacina = ") + compraAntes), 1);
}

TEST_F(Farmacia, AlteracaoReescreveOConsumoOuOCriaQuandoFalta) {
    const QString antiga = GravaCompraVacina(r.Conexao(), QLatin1Char('I'), {}, compra(1, 30, false));
    EXPECT_EQ(conta(QStringLiteral("cdLancamentoVacinaOrigem = ") + antiga), 0);
    GravaCompraVacina(r.Conexao(), QLatin1Char('A'), antiga, compra(3, 30, true));
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacinaOrigem = ") + antiga, QStringLiteral("flTipoLancamento, qtVacina, cdFase")),
              QStringLiteral("U|-150|4"));
    TCompraVacina c = compra(4, 31, true);
    c.cdLote.clear();
    GravaCompraVacina(r.Conexao(), QLatin1Char('A'), antiga, c);
    EXPECT_EQ(conta(QStringLiteral("cdLancamentoVacinaOrigem = ") + antiga), 1);
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacinaOrigem = ") + antiga, QStringLiteral("qtVacina, cdLote")), QStringLiteral("-200|NULL"));
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacina = ") + antiga, QStringLiteral("qtVacina, vlUnitario")), QStringLiteral("4|31"));
}

TEST_F(Farmacia, VendaExternaGravaUmaLinhaSemGranja) {
    r.Executa(QStringLiteral("INSERT INTO evdNota (cdNota, nuNota, flTipoNota, cdEntidade, cdEmpresa) VALUES (41, '123', 'E', 5, 1)"));
    TVendaVacina v;
    v.cdVacina = QStringLiteral("10");
    v.data = QDate(2025, 3, 12);
    v.quantidade = 3;
    v.unitario = 12.5;
    v.cdEntidade = QStringLiteral("5");
    v.cdNota = QStringLiteral("41");
    const QString cd = GravaVendaVacina(r.Conexao(), QLatin1Char('I'), {}, v);
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacina = ") + cd,
                    QStringLiteral("flTipoLancamento, qtVacina, vlUnitario, cdEntidade, cdNota, cdGranja, cdEmpresa")),
              QStringLiteral("V|-3|12.5|5|41|NULL|1"));
    EXPECT_EQ(conta(QStringLiteral("flTipoLancamento IN ('V', 'C', 'U')")), 1);
}

TEST_F(Farmacia, VendaAOutraGranjaGravaACompraEOConsumoDelaEVoltaAGranjaAtual) {
    ContextoGranja.flConsumoVacinaPelaCompra = false;
    ContextoGranja.flSPS = QStringLiteral("U");
    const QString venda = GravaVendaVacina(r.Conexao(), QLatin1Char('I'), {}, vendaGranja(QStringLiteral("2")));
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacina = ") + venda, QStringLiteral("cdEmpresa, flTipoLancamento, qtVacina, cdGranja, cdEntidade")),
              QStringLiteral("1|V|-2|2|NULL"));
    const QString compra = valor(QStringLiteral("SELECT cdLancamentoVacina FROM emrLancamentoVacina WHERE cdLancamentoVacinaOrigem = ") + venda).toString();
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacina = ") + compra, QStringLiteral("cdEmpresa, flTipoLancamento, qtVacina, vlUnitario, cdGranja")),
              QStringLiteral("2|C|2|40|1"));
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacinaOrigem = ") + compra,
                    QStringLiteral("cdEmpresa, flTipoLancamento, qtVacina, vlUnitario, flTipoAnimal, cdFase, cdLote")),
              QStringLiteral("2|U|-100|0|L|4|80"));
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("1"));
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("1"));
    EXPECT_FALSE(ContextoGranja.flConsumoVacinaPelaCompra);
    EXPECT_EQ(ContextoGranja.flSPS, QStringLiteral("U"));

    // Moved to farm 3, which does not consume by purchase: farm 2 loses both rows.
    r.InsereGranja(3);
    GravaVendaVacina(r.Conexao(), QLatin1Char('A'), venda, vendaGranja(QStringLiteral("3")), QStringLiteral("2"));
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa = 2")), 0);
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacinaOrigem = ") + venda, QStringLiteral("cdEmpresa, flTipoLancamento, cdGranja")),
              QStringLiteral("3|C|1"));
    EXPECT_EQ(conta(QStringLiteral("cdEmpresa = 3 AND flTipoLancamento = 'U'")), 0);
    EXPECT_EQ(linha(QStringLiteral("cdLancamentoVacina = ") + venda, QStringLiteral("cdGranja")), QStringLiteral("3"));

    ExcluiVendaVacina(r.Conexao(), venda, QStringLiteral("3"));
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), 0);
}

TEST_F(Farmacia, FalhaNoConsumoDaCompradoraNaoDeixaLinhaEVoltaAGranjaAtual) {
    r.Executa(QStringLiteral("CREATE EXCEPTION E_TESTE_FARMACIA 'falha forcada'"));
    r.Executa(QStringLiteral("CREATE TRIGGER T_TESTE_FARMACIA FOR emrLancamentoVacina BEFORE INSERT AS BEGIN "
                             "IF (NEW.flTipoLancamento = 'U' AND NEW.cdEmpresa = 2) THEN EXCEPTION E_TESTE_FARMACIA; END"));
    ContextoGranja.flConsumoVacinaPelaCompra = false;
    EXPECT_ANY_THROW({
        TEscopoTransacao transacao(r.Conexao());
        GravaVendaVacina(r.Conexao(), QLatin1Char('I'), {}, vendaGranja(QStringLiteral("2")));
        transacao.Commit();
    });
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(ContextoGranja.cdEmpresa, QStringLiteral("1"));
    EXPECT_FALSE(ContextoGranja.flConsumoVacinaPelaCompra);
}

TEST_F(Farmacia, FasesDoProdutoNaGranjaCompradora) {
    EXPECT_TRUE(FasesProdutoGranja(r.Conexao(), QStringLiteral("10"), QStringLiteral("2")).split(',').contains(QStringLiteral("4")));
    // The medicine is used in breeding only, which farm 2 does not work: the declassified
    // piglets' phase alone is no phase of the product.
    EXPECT_EQ(FasesProdutoGranja(r.Conexao(), QStringLiteral("11"), QStringLiteral("2")), QStringLiteral("-1"));
}

// The screen's refusals: each case builds its rows and names what the message must carry.
struct TCasoRecusa {
    const char* nome;
    int item;
    char op;
    bool consumoPelaCompra;
    const char* inicio;  // start of the message; empty: allowed
    const char* valor;
};

class RecusaFarmacia : public Farmacia, public ::testing::WithParamInterface<TCasoRecusa> {};

TEST_P(RecusaFarmacia, NomeiaGranjaOuFase) {
    const TCasoRecusa& caso = GetParam();
    QString cd;
    if (caso.item == 1 && std::string(caso.valor) == "GRANJA 2") {
        // a purchase on farm 1 generated by a sale of farm 2
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, flTipoLancamento, qtVacina, "
                                 "vlUnitario, cdGranja, dtLancamento) VALUES (500, 1, 11, 'C', 2, 3, 2, '2025-03-01')"));
        cd = QStringLiteral("500");
    } else if (caso.item == 1) {
        cd = GravaCompraVacina(r.Conexao(), QLatin1Char('I'), {}, compra(2, 30, true));
    } else {
        // farm 2 stopped consuming by purchase after the sale booked its consumption
        cd = GravaVendaVacina(r.Conexao(), QLatin1Char('I'), {}, vendaGranja(QStringLiteral("2")));
        if (!caso.consumoPelaCompra) r.Executa(QStringLiteral("UPDATE emrEmpresa SET flConsumoVacinaPelaCompra = 'N' WHERE cdEmpresa = 2"));
    }
    const TRecusaFarmacia recusa = VerificaAlteraExcluiFarmacia(r.Conexao(), caso.item, QLatin1Char(caso.op), cd, caso.consumoPelaCompra);
    if (!*caso.inicio) {
        EXPECT_FALSE(recusa.Recusa()) << recusa.texto.toStdString();
        return;
    }
    EXPECT_TRUE(recusa.texto.startsWith(QString::fromUtf8(caso.inicio))) << recusa.texto.toStdString();
    EXPECT_TRUE(recusa.valores.contains(QString::fromUtf8(caso.valor))) << recusa.valores.join(',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaFarmacia,
    ::testing::Values(
        TCasoRecusa{"CompraComConsumoSemAOpcaoAlterar", 1, 'A', false, "Essa compra de vacina gerou um consumo automático na fase",
                    "Creche"},
        TCasoRecusa{"CompraComConsumoSemAOpcaoExcluir", 1, 'E', false, "Essa compra de vacina gerou um consumo automático na fase",
                    "Creche"},
        TCasoRecusa{"CompraComConsumoComAOpcao", 1, 'A', true, "", ""},
        TCasoRecusa{"CompraGeradaPorOutraGranjaAlterar", 1, 'A', true,
                    "Essa compra de medicamento foi gerada automaticamente pela venda a partir de outra granja do Mirel", "GRANJA 2"},
        TCasoRecusa{"CompraGeradaPorOutraGranjaExcluir", 1, 'E', false,
                    "Essa compra de medicamento foi gerada automaticamente pela venda a partir de outra granja do Mirel", "GRANJA 2"},
        TCasoRecusa{"VendaCompradoraSemConsumoAlterar", 2, 'A', false, "Essa venda de vacina gerou uma compra na granja", "Creche"},
        TCasoRecusa{"VendaCompradoraSemConsumoExcluir", 2, 'E', false, "Essa venda de Vacina gerou uma compra na granja", "Creche"},
        TCasoRecusa{"VendaCompradoraComConsumo", 2, 'E', true, "", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Farmacia, CompraGeradaPorOutraGranjaDizExcluirAVendaDaVacina) {
    r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, flTipoLancamento, qtVacina, "
                             "vlUnitario, cdGranja, dtLancamento) VALUES (501, 1, 10, 'C', 2, 3, 2, '2025-03-01')"));
    const TRecusaFarmacia r1 = VerificaAlteraExcluiFarmacia(r.Conexao(), 1, QLatin1Char('E'), QStringLiteral("501"), true);
    EXPECT_EQ(r1.texto, QStringLiteral("Essa compra de vacina foi gerada automaticamente pela venda a partir de outra granja do Mirel: "
                                       "\"%p\".\r\rPara excluir essa compra, você precisa entrar na outra granja e excluir a venda da vacina."));
}

// A Spanish installation reads the refusals whole from the language file shipped with the program.
TEST_F(Farmacia, RecusasDaFarmaciaEDoAlmoxarifadoTraduzidasInteiras) {
    TIdiomaEspanhol espanhol;
    const QString cd = GravaCompraVacina(r.Conexao(), QLatin1Char('I'), {}, compra(2, 30, true));
    const TRecusaFarmacia recusa = VerificaAlteraExcluiFarmacia(r.Conexao(), 1, QLatin1Char('E'), cd, false);
    EXPECT_EQ(recusa.texto, QStringLiteral("Esta compra de vacuna generó un consumo automático en la fase \"%p\". \r\rPara eliminar esta "
                                           "compra, debe volver la configuración del sistema a generar consumo automático a partir de la compra."));
    // the store's, filled with the farm's name
    EXPECT_EQ(GuardaCompraMaterial(r.Conexao(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("GRANJA 2"), true, true),
              QStringLiteral("Esta compra de material fue generada automáticamente por la venta desde otra granja de Mirel: \"GRANJA 2\".\r\r"
                             "Para modificar esta compra, debe entrar en la otra granja y modificar la venta del material."));
    // every refusal of both screens has its whole Spanish text
    for (const QString* t : {&msg_eCompraVacinaConsumoAutomaticoAlterar, &msg_eCompraVacinaOutraGranjaAlterar, &msg_eCompraVacinaOutraGranjaExcluir,
                             &msg_eVendaVacinaConsumoOutraGranjaAlterar, &msg_eVendaVacinaConsumoOutraGranjaExcluir,
                             &msg_eCompraMedicamentoConsumoAutomaticoAlterar, &msg_eCompraMedicamentoConsumoAutomaticoExcluir,
                             &msg_eCompraMedicamentoOutraGranjaAlterar, &msg_eCompraMedicamentoOutraGranjaExcluir,
                             &msg_eVendaMedicamentoConsumoOutraGranjaAlterar, &msg_eVendaMedicamentoConsumoOutraGranjaExcluir,
                             &msg_eCompraMaterialConsumoAutomaticoAlterar, &msg_eCompraMaterialConsumoAutomaticoExcluir,
                             &msg_eCompraMaterialOutraGranjaExcluir, &msg_eVendaMaterialConsumoOutraGranjaAlterar,
                             &msg_eVendaMaterialConsumoOutraGranjaExcluir}) {
        EXPECT_TRUE(t->startsWith(QStringLiteral("Esta compra de ")) || t->startsWith(QStringLiteral("Esta venta de "))) << t->toStdString();
        EXPECT_FALSE(t->contains(QStringLiteral("você"))) << t->toStdString();
    }
}

TEST_F(Farmacia, ConsumoPelaCompraEmUsoPorLoteNaSituacao3) {
    EXPECT_FALSE(ConsumoPelaCompraEmUso(r.Conexao(), QStringLiteral("U")));
    r.InsereLote(71, QStringLiteral("3"), {}, 1);
    TCompraVacina c = compra(1, 30, true);
    c.cdLote = QStringLiteral("71");
    c.cdFase = QStringLiteral("3");
    GravaCompraVacina(r.Conexao(), QLatin1Char('I'), {}, c);
    EXPECT_TRUE(ConsumoPelaCompraEmUso(r.Conexao(), QStringLiteral("U")));
    // Finishing-only farms look at situations 4 to 6.
    EXPECT_FALSE(ConsumoPelaCompraEmUso(r.Conexao(), QStringLiteral("T")));
}

TEST_F(Farmacia, ConfiguracaoGravaEmpresaPercentualELog) {
    r.Executa(QStringLiteral("DELETE FROM emrPercentualVenda WHERE cdEmpresa = 1 AND flTipo = 'V'"));
    r.Executa(QStringLiteral("INSERT INTO emrPercentualVenda (cdEmpresa, flTipo, flTipoCalculo, percentual) VALUES (1, 'V', 'C', 0)"));
    TConfigFarmacia c;
    c.vende = true;
    c.consumoPelaCompra = true;
    c.ultimaCompra = false;
    c.percentual = 25;
    const int logs = valor(QStringLiteral("SELECT COUNT(*) FROM evdLog")).toInt();
    GravaConfigFarmacia(r.Conexao(), QStringLiteral("1"), c, true, QStringLiteral("fmrFarmacia"), QStringLiteral("0"));
    const TConfigFarmacia lida = LeConfigFarmacia(r.Conexao(), QStringLiteral("1"));
    EXPECT_TRUE(lida.vende);
    EXPECT_TRUE(lida.consumoPelaCompra);
    EXPECT_FALSE(lida.ultimaCompra);
    EXPECT_DOUBLE_EQ(lida.percentual, 25);
    EXPECT_TRUE(ContextoGranja.flConsumoVacinaPelaCompra);
    EXPECT_EQ(ContextoGranja.Flag(QStringLiteral("flVendeVacinaMedicamento")), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM evdLog")).toInt(), logs + 1);
    c.consumoPelaCompra = false;
    GravaConfigFarmacia(r.Conexao(), QStringLiteral("1"), c, false, QStringLiteral("fmrFarmacia"), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM evdLog")).toInt(), logs + 1);
    EXPECT_FALSE(LeConfigFarmacia(r.Conexao(), QStringLiteral("1")).consumoPelaCompra);
}

TEST_F(Farmacia, CasasDecimaisDaUnidadeValemParaTodosOsProdutosDela) {
    GravaCasasDecimaisUnidade(r.Conexao(), QStringLiteral("Frasco"), QStringLiteral("nuCasasDecimaisValorCompra"), 3);
    EXPECT_EQ(LeProdutoFarmacia(r.Conexao(), QStringLiteral("10")).casasVlCompra, 3);
    EXPECT_EQ(LeProdutoFarmacia(r.Conexao(), QStringLiteral("11")).casasVlCompra, 3);
    EXPECT_EQ(LeProdutoFarmacia(r.Conexao(), QStringLiteral("11")).casasVlVenda, 2);
    // A column outside the four is never written.
    GravaCasasDecimaisUnidade(r.Conexao(), QStringLiteral("Frasco"), QStringLiteral("nmUnidade"), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrUnidade WHERE nmUnidade = '1'")).toInt(), 0);
    const int qt = ContextoGranja.nuCasasDecQtCompraVacina, vl = ContextoGranja.nuCasasDecVlCompraVacina;
    GravaCasasDecimaisCompraVacina(r.Conexao(), 1, 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT nuCasasDecVlCompraVacina FROM emrConfig")).toInt(), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT nuCasasDecQtCompraVacina FROM emrConfig")).toInt(), 1);
    EXPECT_EQ(ContextoGranja.nuCasasDecVlCompraVacina, 4);
    ContextoGranja.nuCasasDecQtCompraVacina = qt;
    ContextoGranja.nuCasasDecVlCompraVacina = vl;
}

TEST_F(Farmacia, FiltroSalvoCriadoUmaVezELimpo) {
    const QString f = GaranteFiltroMovVacina(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(GaranteFiltroMovVacina(r.Conexao(), QStringLiteral("1"), QStringLiteral("0")), f);
    EXPECT_NE(GaranteFiltroMovVacina(r.Conexao(), QStringLiteral("2"), QStringLiteral("0")), f);
    r.Conexao().Executa(QStringLiteral("UPDATE emrFiltroMovVacina SET cdVacina = 10, dias = 30 WHERE cdFiltroMovVacina = ") + f);
    ASSERT_TRUE(valor(QStringLiteral("SELECT cdVacina FROM emrFiltroMovVacina WHERE cdFiltroMovVacina = ") + f).isValid());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrFiltroMovVacina WHERE cdEmpresa = 1 AND cdUsuario = 0")).toInt(), 1);
    LimpaFiltroMovVacina(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrFiltroMovVacina WHERE cdVacina IS NULL AND dias IS NULL AND "
                                   "cdFiltroMovVacina = ") + f).toInt(), 1);
    GravaCodigosFiltroMovVacina(r.Conexao(), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("10"), {}, QStringLiteral("70"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrFiltroMovVacina WHERE cdVacina = 10 AND cdEntidade IS NULL AND cdLote = 70 AND "
                                   "cdFiltroMovVacina = ") + f).toInt(), 1);
}

}  // namespace

// ---- the listing ---------------------------------------------------------------------------

namespace {

class ListagemFarmacia : public Farmacia {
protected:
    void SetUp() override {
        Farmacia::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            ditas << t;
            return 1;
        });
        vac(10, QDate(2025, 3, 1), "C", 5, 10);
        vac(10, QDate(2025, 3, 2), "V", -2, 12);
        vac(10, QDate(2025, 3, 3), "0", -1);
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        Farmacia::TearDown();
    }
    // Prints on screen; the preview is counted, not shown.
    bool imprime(TfmrFiltroRelFarmacia& f) {
        f.MostraPreview = [this](TfvdFormPreview2002&) { ++previas; };
        try {
            f.Imprime(true);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    QStringList ditas;
    int previas = 0;
};

TEST_F(ListagemFarmacia, DataFinalAntesDaInicialRecusada) {
    TfmrFiltroRelFarmacia f(nullptr, &r.Conexao());
    f.SetTipoListagem(1);
    f.daInicial->SetData(QDate(2025, 3, 10));
    f.daFinal->SetData(QDate(2025, 3, 1));
    imprime(f);
    ASSERT_FALSE(ditas.isEmpty());
    QString texto = ditas.last();
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(texto, QStringLiteral("A data inicial não pode ser maior do que a data final."));
    // an empty final date is no refusal
    ditas.clear();
    f.daInicial->SetData(QDate(2025, 2, 1));
    f.daFinal->clear();
    imprime(f);
    EXPECT_EQ(previas, 1) << ditas.join('|').toStdString();
}

TEST_F(ListagemFarmacia, AcertoSemEntidadeNoModeloDeAcerto) {
    TfmrFiltroRelFarmacia f(nullptr, &r.Conexao());
    f.SetTipoListagem(3);
    EXPECT_TRUE(f.seEntidade->isHidden());
    EXPECT_EQ(f.LetraMovimento(), QStringLiteral("A"));
    imprime(f);
    EXPECT_EQ(previas, 1) << ditas.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), QStringLiteral("mrListagemFarmaciaAcerto.rtm"));
    EXPECT_EQ(f.Consulta().RecordCount(), 1);
}

TEST_F(ListagemFarmacia, VendaNomeiaOComprador) {
    TfmrFiltroRelFarmacia f(nullptr, &r.Conexao());
    f.SetTipoListagem(2);
    f.SetCaptionEntidade(QStringLiteral("Comprador"));
    f.SetTitulo(QStringLiteral("Listagem: Venda de Vacina/Medicamento"));
    r.Executa(QStringLiteral("UPDATE emrLancamentoVacina SET cdEntidade = 5 WHERE flTipoLancamento = 'V'"));
    f.seEntidade->PesquisaCodigo(QStringLiteral("5"));
    EXPECT_EQ(f.stEntidade->text(), QStringLiteral("&Comprador"));
    EXPECT_EQ(f.TextoFiltros(), QStringLiteral("Comprador: ") + f.seEntidade->text().trimmed());
    EXPECT_TRUE(f.TextoFiltros().contains(QStringLiteral("AGROPECUARIA SUL")));
    imprime(f);
    EXPECT_EQ(previas, 1) << ditas.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), QStringLiteral("mrListagemFarmacia.rtm"));
    EXPECT_EQ(f.Consulta().RecordCount(), 1);
    EXPECT_EQ(f.TextoTitulo(), QStringLiteral("Listagem: Venda de Vacina/Medicamento"));
}

}  // namespace
