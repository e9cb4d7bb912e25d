// The new-farm window and the farm-deletion window on a database with farms 0, 1 and 2: what a
// confirm writes, what it refuses, and that a failure or a cancel leaves nothing behind.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "data/herd/CriaGranja.h"
#include "data/herd/DesligaGranja.h"
#include "maintenance/TfmrCadGranjaExclusao.h"
#include "maintenance/TfmrCadGranjaIAE.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/NomeCaso.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The values the message handler returns for the Yes and No buttons of a question.
constexpr int kSim = 6, kNao = 7;

class GranjaJanelas : public ::testing::Test {
protected:
    void SetUp() override {
        // The windows reach the database through the application object, so it must point to this
        // fixture's connection before one is created.
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetSistema(QStringLiteral("10"));
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            mensagens << t;
            // Answers are used up in order. A question with no answer prepared gets No, so an
            // unexpected one cancels the operation instead of letting it go on.
            if (tipo == TvdMsgType::vdmtConfirm) return respostas.isEmpty() ? kNao : respostas.takeFirst();
            return 1;
        });
    }
    // First column of the first row, trimmed because CHAR columns come padded with blanks.
    // "<nenhuma>" marks a missing row and keeps it apart from an empty value.
    QString um(const QString& sql) {
        QSqlQuery q = r.Conexao().Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<nenhuma>");
    }
    // The argument is what follows FROM, so it may carry joins and a WHERE as well as a table
    // name.
    int conta(const QString& sql) { return um(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    // Tables that hold a row of the farm (by cdEmpresa, from the metadata).
    QStringList tabelasComGranja(int empresa) {
        QStringList tabelas, com;
        QSqlQuery q = r.Conexao().Executa(
            "SELECT TRIM(F.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
            "F.RDB$RELATION_NAME WHERE TRIM(F.RDB$FIELD_NAME) = 'CDEMPRESA' AND R.RDB$VIEW_BLR IS NULL AND "
            "COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0");
        while (q.next()) tabelas << q.value(0).toString();
        // The name is quoted because the catalogue gives it in its exact case.
        for (const QString& t : tabelas)
            if (conta(QStringLiteral("\"%1\" WHERE cdEmpresa = %2").arg(t).arg(empresa)) > 0) com << t;
        return com;
    }
    // Counts the user triggers that are switched off; the deletion tests expect 0 both after
    // success and after failure.
    int triggersInativas() { return conta("RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$TRIGGER_INACTIVE = 1"); }
    // Goes through the group's own click handler, so the phases are enabled and checked as when
    // the user picks a button. The system's number is the button's position in the list.
    void escolhe(TfmrCadGranjaIAE& f, int sistema) { f.raSPS->BotaoClicado(f.raSPS->Botoes().value(sistema)); }

    TAmbienteTeste amb;
    // Built from amb, so it is declared after it and destroyed before it.
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QStringList mensagens;
    QList<int> respostas;
};

// ---- the radio table ----------------------------------------------------------------------------

struct TCasoSistema {
    int sistema;
    const char* habilitadas;  // per phase: R P C E T, 1 enabled
    // Same five positions as habilitadas, 1 meaning checked as soon as the system is chosen. A
    // phase with 1 above and 0 here is optional and starts off.
    const char* marcadas;
};
// The system's number indexes the list, so the names must stand in the order of the constants.
// They become part of the test's name.
std::string NomeSistema(const ::testing::TestParamInfo<TCasoSistema>& i) {
    static const char* n[] = {"UPL", "UPLDesmameSegregado", "CicloCompleto", "Crechario", "Terminacao"};
    return n[i.param.sistema];
}
class SistemaProducao : public GranjaJanelas, public ::testing::WithParamInterface<TCasoSistema> {};

TEST_P(SistemaProducao, HabilitaEMarcaAsFasesComoATabela) {
    TfmrCadGranjaIAE f;
    f.show();
    escolhe(f, GetParam().sistema);
    // Both arrays follow the order of the strings in the table; position i must mean the same
    // phase in all four.
    const TvdCheckBox* cks[] = {f.ckReproducao, f.ckPreCreche, f.ckCreche, f.ckRecria, f.ckTerminacao};
    const TvdBitBtn* imgs[] = {f.imgReproducao, f.imgPreCreche, f.imgCreche, f.imgRecria, f.imgTerminacao};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool habilitada = GetParam().habilitadas[i] == '1';
        EXPECT_EQ(cks[i]->isEnabled(), habilitada);
        EXPECT_EQ(imgs[i]->isEnabled(), habilitada);
        EXPECT_EQ(cks[i]->Checked(), GetParam().marcadas[i] == '1');
        // The picture's name ends in _PEQ for an enabled phase and in _DESAB for a disabled one.
        // The next check makes sure that a picture was really loaded and not just named.
        EXPECT_TRUE(imgs[i]->property("imagem").toString().endsWith(habilitada ? "_PEQ" : "_DESAB"));
        EXPECT_FALSE(imgs[i]->vdBitmapUp().isNull());
    }
    f.close();
}

// For SistemaUPL, "11100" enables reproduction, pre-nursery and nursery, and "10100" checks the
// first and the third. At i = 1 the box is therefore enabled but not checked: the user may add
// that phase.
INSTANTIATE_TEST_SUITE_P(Tabela, SistemaProducao,
                         ::testing::Values(TCasoSistema{SistemaUPL, "11100", "10100"},
                                           TCasoSistema{SistemaUPLDesmameSegregado, "10000", "10000"},
                                           TCasoSistema{SistemaCicloCompleto, "11111", "10101"},
                                           TCasoSistema{SistemaCrechario, "00100", "00100"},
                                           TCasoSistema{SistemaTerminacao, "00111", "00001"}),
                         NomeSistema);

TEST_F(GranjaJanelas, FasesObrigatoriasNaoSaemEFigurasAlternamAsCaixas) {
    TfmrCadGranjaIAE f;
    f.show();
    // Each row pairs a system with a phase it requires, which neither the picture nor the box may
    // take off.
    struct {
        int sistema;
        TvdBitBtn* figura;
        TvdCheckBox* caixa;
    } casos[] = {{SistemaCicloCompleto, f.imgTerminacao, f.ckTerminacao},
                 {SistemaCrechario, f.imgCreche, f.ckCreche},
                 {SistemaUPL, f.imgReproducao, f.ckReproducao}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sistema);
        escolhe(f, c.sistema);
        // Makes sure the phase starts checked; otherwise the click below could switch it on and
        // the test would pass for the wrong reason.
        ASSERT_TRUE(c.caixa->Checked());
        c.figura->click();
        EXPECT_TRUE(c.caixa->Checked()) << "a fase do sistema não sai";
        // the user's space bar on the box itself
        QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // The box can be reached without its picture, so the key press is sent to it directly and
        // must be held back as well.
        QApplication::sendEvent(c.caixa, &espaco);
        EXPECT_TRUE(c.caixa->Checked());
    }
    // a phase the system leaves free goes on and off with its picture
    escolhe(f, SistemaUPL);
    // Pre-nursery is enabled but not checked under SistemaUPL, so the first click turns it on and
    // the second one off.
    f.imgPreCreche->click();
    EXPECT_TRUE(f.ckPreCreche->Checked());
    f.imgPreCreche->click();
    EXPECT_FALSE(f.ckPreCreche->Checked());
    f.close();
}

// ---- the creation ---------------------------------------------------------------------------------

TEST_F(GranjaJanelas, UPLComCrecheGravaAGranjaTresCopiadaDaGranjaZero) {
    // With at least one vaccine on file, the vaccine checks further down compare real rows and not
    // 0 with 0.
    r.Executa("INSERT INTO emrVacina (cdVacina, nmVacina) VALUES (71, 'AFTOSA')");
    RegistraFormulariosMirel();
    // Created by its class name through the registry, as the program does; a missing registration
    // gives null here.
    auto* f = qobject_cast<TfmrCadGranjaIAE*>(TRegistroFormularios::Cria("TfmrCadGranjaIAE", nullptr));
    ASSERT_NE(f, nullptr) << "registrada pelo programa";
    // Created without a parent, so the test has to own it.
    std::unique_ptr<TfmrCadGranjaIAE> dono(f);
    f->show();
    // The blanks around the name must be gone in the stored row.
    f->edGranja->setText("  Granja Nova ");
    escolhe(*f, SistemaUPL);
    f->btConfirmarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << mensagens.join(" | ").toStdString();
    // Farms 0, 1 and 2 exist, so the new one gets 3. The window publishes the code in a property
    // as well as writing the row.
    EXPECT_EQ(f->property("cdEmpresa").toInt(), 3);
    // The text after the bar reads U for the system, then S for reproduction, farrowing and
    // nursery and N for pre-nursery, rearing and finishing: U S S N S N N. Farrowing has no box in
    // the phase table above but is stored as S together with reproduction.
    EXPECT_EQ(um("SELECT nmEmpresa || '|' || flSPS || flReproducao || flMaternidade || flPreCreche || flCreche || flRecria || "
                 "flTerminacao FROM emrEmpresa WHERE cdEmpresa = 3"),
              "Granja Nova|USSNSNN");
    // Each setting must equal that of farm 0, the model. IS NOT DISTINCT FROM treats two NULLs as
    // equal; with a plain = such a pair would drop out and the count would be 0 instead of 1. The
    // loop names the column that fails.
    for (const char* coluna :
         {"flId1", "flId2", "flPesoMatriz", "flEspessuraToucinhoMatriz", "flNome1", "flNome2", "flNome3", "flNome4", "flCalendario",
          "flHospital", "flNuMontas", "flNuIntervaloMontas", "flFuncHora", "flProducaoRacaoPeloConsumo", "flConsumoRacaoPelaCompra",
          "flConsumoVacinaPelaCompra", "flConsumoMaterialPelaCompra", "flCoberturaLactacao", "flParticipaRanking", "flLocalizacao",
          "flPesoLeitoesParto", "flPesoLeitoesDesmame", "flDigitacaoMatriz", "flVendeVacinaMedicamento", "flVendeMaterial",
          "flSemana1Ano", "flInicioSemana", "flScoreCorporalMatriz", "flLoteDesmSemana", "flLoteDesmTipo", "flLoteDesmAno",
          "flControleMaternidade", "flLeitoesBaixaViabilidade"})
        EXPECT_EQ(conta(QStringLiteral("emrEmpresa N JOIN emrEmpresa Z ON Z.cdEmpresa = 0 WHERE N.cdEmpresa = 3 AND "
                                       "N.%1 IS NOT DISTINCT FROM Z.%1")
                            .arg(QLatin1String(coluna))),
                  1)
            << coluna;
    // The same comparison on the farm's checking table, which has a row for each farm: the limits
    // in days must be copied together with their flags.
    for (const char* coluna : {"flMarras", "flVazias", "flGestantes", "flLactantes", "flDescartadas", "flDescartados", "flSaidaLotes",
                               "flEstoqueIngrediente", "flEstoqueRacao", "IdadeMarra", "nuDiasVazia", "nuDiasGestante",
                               "nuDiasLactante", "nuDiasDescartada", "nuDiasDescartado", "nuDiasSaidaLote"})
        EXPECT_EQ(conta(QStringLiteral("emrChecagensGranja N JOIN emrChecagensGranja Z ON Z.cdEmpresa = 0 WHERE N.cdEmpresa = 3 "
                                       "AND N.%1 IS NOT DISTINCT FROM Z.%1")
                            .arg(QLatin1String(coluna))),
                  1)
            << coluna;
    // A looser comparison than the two above: NULL and 0 count as the same value, so a target left
    // empty in farm 0 may arrive as 0.
    for (const char* coluna : {"flUtilizaCorMetaMirel", "CorAcimaMeta", "peRepeticaoCio_R", "DiasGestacao_R", "TotalNascido_M",
                               "IdadeSaida_T", "peBonificacao_T", "GPDAcumulado_T"})
        EXPECT_EQ(conta(QStringLiteral("emrMetaSuino N JOIN emrMetaSuino Z ON Z.cdEmpresa = 0 WHERE N.cdEmpresa = 3 AND "
                                       "COALESCE(N.%1, 0) = COALESCE(Z.%1, 0)")
                            .arg(QLatin1String(coluna))),
                  1)
            << coluna;
    // The special lots take negative codes made from the farm's: for farm 3, -2000 - 3 = -2003 and
    // -10 - 3 = -13. The inner ORDER BY fixes the order in which LIST joins them.
    EXPECT_EQ(um("SELECT LIST(cdLote || nmLote || flSituacao, ',') FROM (SELECT * FROM emrLote WHERE cdEmpresa = 3 ORDER BY cdLote)"),
              "-2003Desclassificados7,-13Hospital0");
    // The rooms use the same two codes as the lots, each with its own phase.
    EXPECT_EQ(um("SELECT LIST(cdSala || ':' || cdFase, ',') FROM (SELECT * FROM emrSala WHERE cdEmpresa = 3 ORDER BY cdSala)"),
              "-2003:7,-13:9");
    // One row for each type; joined without a separator in sorted order they read MPRV.
    EXPECT_EQ(um("SELECT LIST(flTipo, '') FROM (SELECT flTipo FROM emrPercentualVenda WHERE cdEmpresa = 3 ORDER BY flTipo)"), "MPRV");
    EXPECT_EQ(conta("efabConfig WHERE cdEmpresa = 3"), 1);
    EXPECT_EQ(conta("evdConfigRelGraf WHERE cdEmpresa = 3 AND flEsquemaCor = 'C' AND GraficoLeft = -1"), 1);
    EXPECT_EQ(conta("emrFormularioINI WHERE cdEmpresa = 3"), 1);
    // The new farm starts with one entry of zero quantity for each vaccine on file. The next check
    // keeps this from passing with no vaccines at all.
    EXPECT_EQ(conta("emrLancamentoVacina WHERE cdEmpresa = 3 AND qtVacina = 0"), conta("emrVacina"));
    EXPECT_GT(conta("emrLancamentoVacina WHERE cdEmpresa = 3"), 0);
    EXPECT_EQ(conta("emrEstoqueMinimoVacina WHERE cdEmpresa = 3"), conta("emrVacina"));
    // The access item of a farm is 2000 plus its code, here 2003.
    EXPECT_EQ(conta("evdItemAcesso WHERE cdItemAcesso = 2003"), 1);
    // Creating a farm also makes it the current one, and the context read by the rest of the
    // program must already describe it.
    EXPECT_EQ(vdAplicacao.GetEmpresa(), "3");
    EXPECT_EQ(ContextoGranja.flSPS, "U");
    EXPECT_EQ(ContextoGranja.flTerminacao, "N");
}

TEST_F(GranjaJanelas, CooperativaEExportacoesDoClienteChegamANovaGranja) {
    r.Executa("INSERT INTO emrConfigIntegradora (nmIntegradora) VALUES ('Ulmbrook')");
    // Set on farm 2 and not on the model farm, so the new farm can get it only if the other farms
    // are looked at too.
    r.Executa("UPDATE emrEmpresa SET flUtilizaEnqueteNorvia = 'S' WHERE cdEmpresa = 2");
    TfmrCadGranjaIAE f;
    f.show();
    f.edGranja->setText("Granja Nova");
    escolhe(f, SistemaCrechario);
    f.btConfirmarClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << mensagens.join(" | ").toStdString();
    const int cd = f.CodigoGranja();
    // H is the system, then N for reproduction, S for nursery, S for the survey flag taken over
    // from farm 2 and N for the exporter flag, which nothing here sets.
    EXPECT_EQ(um(QStringLiteral("SELECT flSPS || flReproducao || flCreche || flUtilizaEnqueteNorvia || "
                                "COALESCE(flUtilizaExportadorNorviaQalvi, 'N') FROM emrEmpresa WHERE cdEmpresa = %1")
                     .arg(cd)),
              "HNSSN");
    // The integrator row inserted at the start must give the new farm its own filter and import
    // settings, and the import settings with both options on.
    EXPECT_EQ(conta(QStringLiteral("ecusUlmbrookFiltroFinanceiro WHERE cdEmpresa = %1").arg(cd)), 1);
    EXPECT_EQ(conta(QStringLiteral("ecusConfigImportaUlmbrook WHERE cdEmpresa = %1 AND flImportaRacao = 'S' AND "
                                   "flImportaFinanceiro = 'S'")
                        .arg(cd)),
              1);
    // The lot's code follows the farm's: code 3 gives -2003.
    EXPECT_EQ(um(QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = %1").arg(-2000 - cd)), "7");
    f.close();
}

// One way of filling in the window wrongly. A sistema of -1 leaves the group untouched, semCreche
// takes off a phase that the system had checked, and mensagem is the full text expected.
struct TCasoRecusa {
    const char* nome;
    const char* granja;
    int sistema;
    bool semCreche;
    const char* mensagem;
};
class RecusaNovaGranja : public GranjaJanelas, public ::testing::WithParamInterface<TCasoRecusa> {};

TEST_P(RecusaNovaGranja, NadaEGravadoEAMensagemExplica) {
    TfmrCadGranjaIAE f;
    f.show();
    f.edGranja->setText(QString::fromUtf8(GetParam().granja));
    if (GetParam().sistema >= 0) escolhe(f, GetParam().sistema);
    // Must come after the system is chosen, since choosing it checks the box again. Under
    // SistemaUPL this leaves neither pre-nursery nor nursery checked.
    if (GetParam().semCreche) f.ckCreche->SetChecked(false);
    const int antes = conta("emrEmpresa");
    f.btConfirmarClick();
    // Compares the whole list: one message for the one thing wrong, with no second message after
    // it.
    EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(GetParam().mensagem)});
    EXPECT_EQ(conta("emrEmpresa"), antes);
    EXPECT_NE(f.result(), QDialog::Accepted);
    f.close();
}

// A name of blanks counts as empty, and "GRANJA 1" is already taken by one of the fixture's farms.
// The last two cases have a valid name, so they get past the name checks.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaNovaGranja,
    ::testing::Values(TCasoRecusa{"NomeEmBranco", "   ", SistemaUPL, false, "O campo \"Nome da granja\" deve ser preenchido."},
                      TCasoRecusa{"NomeExistente", "GRANJA 1", SistemaUPL, false, "Já existe uma granja cadastrada com o nome \"GRANJA 1\"."},
                      TCasoRecusa{"SemSistema", "Granja Nova", -1, false, "Você deve selecionar o sistema de produção de sua granja."},
                      TCasoRecusa{"UPLSemDesmame", "Granja Nova", SistemaUPL, true,
                                  "O campo \"Pré-Creche ou Creche (que indica a fase de desmame)\" deve ser selecionado."}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(GranjaJanelas, FalhaNaTabelaDeCrescimentoNaoDeixaNadaEARepeticaoUsaOMesmoCodigo) {
    // Gives the model farm a growth row to copy; without one the trigger below would have nothing
    // to fire on.
    r.Executa("INSERT INTO emrTabelaCrescimento (cdTabelaCrescimento, cdEmpresa, Semana, Dias, Peso) VALUES (9001, 0, 1, 7, 2)");
    // Divides by zero for farms above 2, so the failure comes in the middle of the creation, with
    // other tables already written, and leaves farms 0 to 2 alone.
    r.Executa("CREATE TRIGGER TRG_TESTE_FALHA FOR emrTabelaCrescimento BEFORE INSERT AS BEGIN "
              "IF (NEW.cdEmpresa > 2) THEN NEW.cdEmpresa = NEW.cdEmpresa / 0; END");
    TfmrCadGranjaIAE f;
    f.show();
    f.edGranja->setText("Granja Nova");
    escolhe(f, SistemaCicloCompleto);
    f.btConfirmarClick();
    EXPECT_EQ(mensagens, QStringList{"Falha na inclusão da granja. Tente novamente. \rSe o problema persistir, entre em contato com o suporte"});
    EXPECT_NE(f.result(), QDialog::Accepted);
    const int codigo = f.CodigoGranja();
    ASSERT_GT(codigo, 2);
    // The whole creation is one unit: no table with cdEmpresa may keep a row of the failed farm.
    EXPECT_EQ(tabelasComGranja(codigo), QStringList{});
    // Checked apart because this row is found by its own code, 2000 plus the farm's, and not by
    // cdEmpresa.
    EXPECT_EQ(conta(QStringLiteral("evdItemAcesso WHERE cdItemAcesso = %1").arg(2000 + codigo)), 0);
    r.Executa("DROP TRIGGER TRG_TESTE_FALHA");
    mensagens.clear();
    // Same window and same fields: after a failure the user can simply confirm again, and the code
    // first reserved must be used, not the next one.
    f.btConfirmarClick();
    EXPECT_EQ(f.result(), QDialog::Accepted) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(f.property("cdEmpresa").toInt(), codigo);
    // With the trigger gone, the table that failed before must now be copied in full.
    EXPECT_EQ(conta(QStringLiteral("emrTabelaCrescimento WHERE cdEmpresa = %1").arg(codigo)), conta("emrTabelaCrescimento WHERE cdEmpresa = 0"));
}

// Presses the progress window's Cancelar when the creation reaches the step.
class TfmrCadGranjaCancelaNoPasso : public TfmrCadGranjaIAE {
public:
    // The step at which Cancelar is pressed, counted from 1; passos counts the calls received so
    // far.
    int passoCancelar = 8;
    int passos = 0;

protected:
    // Takes the place of the window's own creation step so that the test can supply the progress
    // callback. The leading :: calls the free function; without it the name would mean this
    // method.
    void CriaGranja(TvdConnection& conexao, const TNovaGranja& granja) override {
        TProgressoDados p;
        p.avanca = [this] {
            // The button is pressed before Continua() is read, so the same call already reports
            // the cancel to the creation.
            if (++passos == passoCancelar) Progresso()->btCancelar->click();
            return Progresso()->Continua();
        };
        ::CriaGranja(conexao, granja, CodigoGranja(), p);
    }
};

TEST_F(GranjaJanelas, CancelarNoOitavoPassoDesfazTudoEAvisa) {
    TfmrCadGranjaCancelaNoPasso f;
    f.show();
    f.edGranja->setText("Granja Nova");
    escolhe(f, SistemaTerminacao);
    f.btConfirmarClick();
    // Exactly 8 calls show that the creation stopped at the cancelled step; one more step would
    // have made it 9.
    EXPECT_EQ(f.passos, 8);
    EXPECT_EQ(mensagens, QStringList{"Operação cancelada. \rA criação da granja \"Granja Nova\" não foi concluída!"});
    EXPECT_NE(f.result(), QDialog::Accepted);
    // What the first steps wrote must have been rolled back.
    EXPECT_EQ(tabelasComGranja(f.CodigoGranja()), QStringList{});
    f.close();
}

// ---- the deletion ---------------------------------------------------------------------------------

class ExclusaoJanela : public GranjaJanelas {
protected:
    // Leaves farm 2 with a lot and a room of its own and with a link from farm 1, so a deletion
    // has both rows to remove and a foreign row to detach.
    void SetUp() override {
        GranjaJanelas::SetUp();
        // farm 2's own rows, and farm 1's sale of animals to farm 2
        r.Executa("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (950, 2, 'LOTE G2', 'A')");
        r.InsereSala(951, 4, 2);
        TMovimentoTeste venda;
        venda.lote = 1;
        venda.fase = 4;
        venda.tipo = QStringLiteral("V");
        venda.data = QDate(2024, 3, 1);
        // Negative because the ten animals leave farm 1's lot.
        venda.quantidade = -10;
        venda.empresa = 1;
        venda.sala = 0;
        movimento = r.InsereMovimento(venda);
        // The link to the buyer is added to the sale here: the row belongs to farm 1 but points to
        // farm 2 and its lot 950. It makes the deletion ask its second question.
        r.Executa(QStringLiteral("UPDATE emrMovAnimais SET cdGranja = 2, cdLote2 = 950 WHERE cdMovAnimais = %1").arg(movimento));
        // The entity codes in use are positive, so the entity made to stand for the deleted farm
        // is expected at -1.
        r.Executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (5, 'CINCO')");
        r.Executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (80, 'OITENTA')");
        // the program's one connection: the deletion asks for the database alone, as the backup does
        r.Banco().Conexao().Close();
    }
    // Selects the farm by code, where 0 means found, and confirms. A failed ASSERT here leaves
    // only this helper, not the test. Set respostas before calling, because the questions are
    // asked inside the confirm.
    void exclui(TfmrCadGranjaExclusao& f, const QString& cd) {
        f.show();
        ASSERT_EQ(f.seGranja->PesquisaCodigo(cd), 0) << mensagens.join(" | ").toStdString();
        f.btConfirmarClick();
    }
    // Every row of the other farms' tables, as text.
    QString fotografia() {
        QStringList linhas;
        for (const char* t : {"emrEmpresa", "emrLote", "emrSala", "emrMetaSuino", "emrFuncionario", "emrMatriz"}) {
            QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT * FROM %1 WHERE cdEmpresa <> 2 ORDER BY 1").arg(QLatin1String(t)));
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < q.record().count(); ++i) v << q.value(i).toString();
                linhas << v.join('|');
            }
        }
        return linhas.join('\n');
    }
    int movimento = 0;
};

TEST_F(ExclusaoJanela, AGranjaModeloNaoEOferecida) {
    TfmrCadGranjaExclusao f;
    f.show();
    // Farm 0 is the model that new farms are copied from, so the search must not find it. Finding
    // farm 1 right after shows that the search itself works.
    EXPECT_NE(f.seGranja->PesquisaCodigo("0"), 0);
    EXPECT_TRUE(f.seGranja->text().isEmpty());
    EXPECT_EQ(f.seGranja->PesquisaCodigo("1"), 0);
    f.close();
}

TEST_F(ExclusaoJanela, SimDesligaAsVendasDaOutraGranjaEExcluiTudo) {
    const QString antes = fotografia();
    // The first Yes confirms the deletion and the second one accepts that other farms are linked
    // to this one.
    respostas = {kSim, kSim};
    TfmrCadGranjaExclusao f;
    exclui(f, "2");
    ASSERT_EQ(mensagens.size(), 3) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(mensagens[0], "Você confirma a exclusão da granja \"GRANJA 2\" e de todos os lançamentos relacionados a ela?");
    EXPECT_EQ(mensagens[1], "A granja \"GRANJA 2\" tem ligações de compra/venda com outras granjas cadastradas no sistema. "
                            "Tem certeza que deseja excluí-la?");
    EXPECT_EQ(mensagens[2], "Operação de exclusão de granja concluída!");
    // The sale stays in farm 1's records: its buyer is now entity -1, and the farm and lot columns
    // are empty or 0, which COALESCE makes equal.
    EXPECT_EQ(um(QStringLiteral("SELECT COALESCE(cdEntidade, 0) || '|' || COALESCE(cdGranja, 0) || '|' || COALESCE(cdLote2, 0) "
                                "FROM emrMovAnimais WHERE cdMovAnimais = %1")
                     .arg(movimento)),
              "-1|0|0");
    // The entity takes over the farm's name, so the old sale still tells who bought the animals.
    EXPECT_EQ(um("SELECT nmEntidade || '|' || flSituacao || '|' || flTipoPessoa FROM evdEntidade WHERE cdEntidade = -1"),
              "GRANJA 2|I|2");
    EXPECT_EQ(tabelasComGranja(2), QStringList{});
    EXPECT_EQ(fotografia(), antes);
    // No user trigger may be left switched off once the deletion is over.
    EXPECT_EQ(triggersInativas(), 0);
    EXPECT_TRUE(f.Excluiu());
    // Another farm than the current one was deleted, so the main window has nothing to change.
    EXPECT_FALSE(f.GranjaAtualExcluida());
    EXPECT_TRUE(f.isVisible()) << "fica aberta para outra exclusão";
    EXPECT_TRUE(f.seGranja->text().isEmpty());
    f.close();
}

TEST_F(ExclusaoJanela, NaoNaSegundaPerguntaNaoMudaNadaENomeiaAGranja) {
    const QString antes = fotografia();
    // Counts farm 2's own rows, which fotografia() leaves out.
    const int linhas = conta("emrLote WHERE cdEmpresa = 2") + conta("emrSala WHERE cdEmpresa = 2");
    respostas = {kSim, kNao};
    TfmrCadGranjaExclusao f;
    exclui(f, "2");
    ASSERT_EQ(mensagens.size(), 3);
    // The refusal still ends in a message, and it must name the farm although nothing was done.
    EXPECT_EQ(mensagens[2], "Operação cancelada. \rA exclusão da granja \"GRANJA 2\" não foi concluída!");
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(conta("emrLote WHERE cdEmpresa = 2") + conta("emrSala WHERE cdEmpresa = 2"), linhas);
    EXPECT_EQ(um(QStringLiteral("SELECT cdGranja FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(movimento)), "2");
    // The entity that replaces the farm may not be left behind, nor created before the second
    // answer.
    EXPECT_EQ(conta("evdEntidade WHERE cdEntidade < 0"), 0);
    EXPECT_FALSE(f.Excluiu());
    f.close();
}

TEST_F(ExclusaoJanela, FalhaDentroDaExclusaoDesfazTudoEReligaAsTriggers) {
    // a row of a table without cdEmpresa keeps farm 2's lot: the deletion of the lot is refused
    r.Executa("CREATE TABLE ETESTELIGALOTE (cdLote INTEGER REFERENCES emrLote (cdLote))");
    // Points to farm 2's lot 950. The foreign key makes Firebird refuse to delete that lot for as
    // long as this row exists.
    r.Executa("INSERT INTO ETESTELIGALOTE (cdLote) VALUES (950)");
    const QString antes = fotografia();
    const int linhas = conta("emrLote WHERE cdEmpresa = 2");
    // Both questions are accepted, so what stops the deletion is the database and not the user.
    respostas = {kSim, kSim};
    TfmrCadGranjaExclusao f;
    exclui(f, "2");
    ASSERT_FALSE(mensagens.isEmpty());
    // Only the start is compared; the text of the database error follows it.
    EXPECT_TRUE(mensagens.last().startsWith("Falha na exclusão da granja. Tente novamente. \rSe o problema persistir, entre em "
                                            "contato com o suporte.\r\n\r\n"))
        << mensagens.last().toStdString();
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(conta("emrLote WHERE cdEmpresa = 2"), linhas);
    // The sale is detached as part of the deletion, so a failure must bring its link back as well.
    EXPECT_EQ(um(QStringLiteral("SELECT cdGranja FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(movimento)), "2");
    EXPECT_EQ(conta("evdEntidade WHERE cdEntidade < 0"), 0);
    // Undoing the rows is not enough: the triggers have to be active again after a failure too.
    EXPECT_EQ(triggersInativas(), 0);
    EXPECT_FALSE(f.Excluiu());
    f.close();
}

TEST_F(ExclusaoJanela, OutroUsuarioNoBancoRecusaSemExcluir) {
    // A second attachment held open during the deletion, which needs the database for itself.
    auto outro = r.Banco().NovaConexao(QStringLiteral("outro-usuario"));
    const QString antes = fotografia();
    const int linhas = conta("emrLote WHERE cdEmpresa = 2");
    respostas = {kSim, kSim};
    TfmrCadGranjaExclusao f;
    exclui(f, "2");
    // Two messages, the first question and the refusal: the second Yes is not used, so the other
    // attachment is noticed before the question about linked farms.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(mensagens[1], "Não foi possível excluir a granja porque o banco de dados está sendo utilizado por outro usuário. "
                            "Peça aos demais usuários que fechem o sistema e tente novamente.");
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(conta("emrLote WHERE cdEmpresa = 2"), linhas);
    EXPECT_FALSE(f.Excluiu());
    f.close();
    outro->Close();
}

TEST_F(ExclusaoJanela, AGranjaEmUsoExcluidaEAvisadaAJanelaPrincipal) {
    // Makes farm 2 the current one, the single difference from the successful deletion above.
    vdAplicacao.SetEmpresa("2");
    respostas = {kSim, kSim};
    TfmrCadGranjaExclusao f;
    exclui(f, "2");
    EXPECT_TRUE(f.Excluiu());
    EXPECT_TRUE(f.GranjaAtualExcluida());
    // The same answer is offered as a property, so it can be read by name without knowing the
    // window's class; both must agree.
    EXPECT_TRUE(f.property("granjaAtualExcluida").toBool());
    f.close();
}

TEST_F(GranjaJanelas, LigacoesComOutrasGranjasPorTabela) {
    // Without the sale that ExclusaoJanela adds, the fixture's farms have no links between them.
    EXPECT_FALSE(TemLigacaoOutrasGranjas(r.Conexao(), 2));
    r.Executa("INSERT INTO emrVacina (cdVacina, nmVacina) VALUES (71, 'AFTOSA')");
    // The entry belongs to farm 1 and names farm 2 as the other side, in a table other than the
    // animal movements.
    r.Executa("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, cdGranja) VALUES (9100, 1, 71, 2)");
    EXPECT_TRUE(TemLigacaoOutrasGranjas(r.Conexao(), 2));
    // The link has a direction: farm 1 owns the row, but no other farm's row points to it, so
    // deleting farm 1 would need no detaching.
    EXPECT_FALSE(TemLigacaoOutrasGranjas(r.Conexao(), 1));
    // the entity code comes below every code in use, and a second one below it
    r.Executa("INSERT INTO evdEntidade (cdEntidade, nmEntidade) VALUES (-1, 'JA USADA')");
    const int e = DesligaOutrasGranjas(r.Conexao(), "GRANJA 2", 2);
    // With -1 already taken, the next code below it is -2.
    EXPECT_EQ(e, -2);
    // The entry keeps its row and now names the entity instead of the farm, so the check that
    // follows finds no link to farm 2.
    EXPECT_EQ(um("SELECT COALESCE(cdEntidade, 0) || '|' || COALESCE(cdGranja, 0) FROM emrLancamentoVacina WHERE cdLancamentoVacina = 9100"),
              "-2|0");
    EXPECT_FALSE(TemLigacaoOutrasGranjas(r.Conexao(), 2));
}

}  // namespace
