// The performance reports and "Mirel - Geral" printed from the report centre over the
// eighteen-month farm (support/GranjaDezoitoMeses.h): the item chosen, its page filled,
// Visualizar pressed, the previewed document written to PDF and read back. The figures are the
// hand counts of the index tests over the same herd (01/07/2025 to 30/06/2026, farm 1).
#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/util/Excecoes.h"
#include "core/app/vdAplicacao.h"
#include "core/sql/Usuarios.h"
#include "core/util/SenhaUsuario.h"
#include "core/text/Mensagem.h"
#include "core/db/TabelasTemp.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/GanhoPesoRebanho.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reportengine/Relatorio.h"
#include "reports/centre/TfmrRelManejo.h"
#include "support/CatalogoDesempenhoAgrupado.h"
#include "support/GranjaDezoitoMeses.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrLogin.h"
#include "ui/main/fmrMenu.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "support/EntradaMenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QString n2(double v) { return FormataValorRelatorio(v, QStringLiteral("#,0.00")); }

class DesempenhoRelManejo : public TGranjaDezoitoMeses {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        TGranjaDezoitoMeses::SetUp();
        if (HasFatalFailure()) return;
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.SetNomeSistema(QStringLiteral("Mirel"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        DefineDataReferencia(QDate(2026, 7, 15));
        UltimaFaseEscolhida() = 0;
    }
    void TearDown() override {
        dono.reset();
        DefineRespostaMensagens(nullptr);
        DefineDataReferencia(QDate());
        UltimaFaseEscolhida() = 0;
        TGranjaDezoitoMeses::TearDown();
        vdAplicacao = salvo;
    }
    TfmrRelManejo& abre() {
        dono = std::make_unique<QWidget>();
        dono->resize(1100, 700);
        janela = new TfmrRelManejo(dono.get());
        janela->resize(1100, 700);
        dono->show();
        processa();
        return *janela;
    }
    // The item under the phase button, chosen as the user chooses it, with the year of the tests.
    TfmrRelManejo& escolhe(QAbstractButton* TfmrRelManejo::*fase, int item, TvdDate* TfmrRelManejo::*de, TvdDate* TfmrRelManejo::*ate) {
        TfmrRelManejo& f = janela ? *janela : abre();
        (f.*fase)->click();
        processa();
        f.SelecionaItem(item);
        processa();
        EXPECT_EQ(f.ItemID(), item);
        (f.*de)->SetData(kInicio);
        (f.*ate)->SetData(kFim);
        return f;
    }
    QString visualiza(TfmrRelManejo& f) {
        previas = 0;
        // To look at the windows: MIREL_CAPTURA set, the page and the preview saved as PNG in the temporary folder.
        const QString captura = qEnvironmentVariableIsEmpty("MIREL_CAPTURA")
                                    ? QString()
                                    : QDir::temp().filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        if (!captura.isEmpty()) f.grab().save(captura + QStringLiteral("_pagina.png"));
        f.MostraPreview = [this, captura](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
            if (!captura.isEmpty()) {
                p.resize(1000, 760);
                p.show();
                processa();
                p.grab().save(captura + QStringLiteral("_previa.png"));
            }
        };
        f.btVisualizar->click();
        processa();
        if (!previas) return {};
        const QString texto = TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
        // To look at the printed report: the folder to copy each PDF into.
        if (const QString copia = qEnvironmentVariable("MIREL_PDF_DESEMPENHO"); !copia.isEmpty())
            QFile::copy(pasta.filePath(QStringLiteral("relatorio.pdf")),
                        copia + QLatin1Char('/') + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                            QString::number(++copias) + QStringLiteral(".pdf"));
        return texto;
    }
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }
    static void clica(TvdRadioGroup* g, int i) {
        g->Botoes().at(i)->click();
        processa();
    }

    TvdAplicacao salvo;
    QStringList mensagens;
    std::unique_ptr<QWidget> dono;
    TfmrRelManejo* janela = nullptr;
    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0, copias = 0;
};

TEST_F(DesempenhoRelManejo, ReproducaoGeralDoAno) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 0);
    const QString filtro = FiltroEmpresa();
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DESEMPENHO DA REPRODUÇÃO"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/07/2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("30/06/2026"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Coberturas", "23"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Taxa de parição", n2(100 * 15 / 17.0)})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Repetições de cio", n2(100 / 23.0)})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Intervalo desmame-cobertura", n2(79 / 14.0)})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Maternidade"))) << "the reproduction report carries no maternity section";
    EXPECT_EQ(FiltroEmpresa(), filtro);
}

// The dashboard's print link of the reproduction page: the entry point previews the same report
// for the dashboard's period, not the page's own default dates.
TEST_F(DesempenhoRelManejo, PainelVisualizaAReproducaoDoSeuPeriodo) {
    TfmrRelManejo& f = abre();
    previas = 0;
    f.MostraPreview = [this](TfvdFormPreview2002& p) {
        doc = p.Documento();
        ++previas;
    };
    EXPECT_TRUE(f.VisualizaDesempenhoPainel(0, kInicio, kFim));
    processa();
    ASSERT_EQ(previas, 1) << mensagens.join('|').toStdString();
    const QString t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("painel.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("DESEMPENHO DA REPRODUÇÃO"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_TRUE(t.contains(kInicio.toString(QStringLiteral("dd/MM/yyyy")))) << t.toStdString();
    EXPECT_TRUE(t.contains(kFim.toString(QStringLiteral("dd/MM/yyyy")))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Coberturas", "23"})) << t.toStdString();
}

// As a user prints it: logged in, Manejo -> Relatórios of the main window, Reprodução pressed,
// the report chosen, its period typed and Visualizar pressed.
TEST_F(DesempenhoRelManejo, ReproducaoPeloMenuManejoRelatorios) {
    RegistraFormulariosMirel();
    DefineFalhaLeituraAcessos(false);
    GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
    TfmrMenu menu;
    menu.OnEncerrar = [] {};
    menu.show();
    processa();
    ASSERT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
    mrSQLFirebird.RegistraTabelasTemp();
    QAction* relatorios = AcaoDoMenu(menu, QStringLiteral("fmrRelManejo"));
    ASSERT_NE(relatorios, nullptr);
    relatorios->trigger();
    processa();
    TfmrRelManejo* f = menu.findChild<TfmrRelManejo*>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->btReproducao, nullptr);
    f->btReproducao->click();
    processa();
    f->SelecionaItem(13);
    processa();
    ASSERT_EQ(f->ItemID(), 13);
    EXPECT_EQ(f->vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabDesempenho"));
    f->edInicioDesempenho->setText(QStringLiteral("01/07/2025"));
    f->edFimDesempenho->setText(QStringLiteral("30/06/2026"));
    const QString t = visualiza(*f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_TRUE(temLinha(t, {"Coberturas", "23"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Taxa de parição", n2(100 * 15 / 17.0)})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Intervalo desmame-cobertura", n2(79 / 14.0)})) << t.toStdString();
}

TEST_F(DesempenhoRelManejo, MaternidadeGeralDoAno) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btMaternidade, 23, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DESEMPENHO DA MATERNIDADE"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Partos", "15"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Média de nascidos vivos", n2(171 / 15.0)})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Desmamados por fêmea por ano", n2(178 / 16.0 * 365.25 / (115 + 21 + 13.6))})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Coberturas")));
}

// The maternity performance of one room: the warning under the room search, and the index per
// sow and year (the room has no sow stock of its own) left out of the printed report.
TEST_F(DesempenhoRelManejo, MaternidadeDeUmaSalaOmiteOsIndicesPorFemeaAno) {
    r.Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase, nuBaias) VALUES (701, 1, 'SALA 1', 1, 2, 10)"));
    r.Conexao().ExecutaComando(QStringLiteral("UPDATE emrParto SET cdSala = 701 WHERE cdEmpresa = 1"));
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btMaternidade, 23, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 0);
    ASSERT_NE(f.seSalaDesempenho, nullptr);
    ASSERT_TRUE(f.seSalaDesempenho->isVisibleTo(&f));
    ASSERT_GE(f.seSalaDesempenho->PesquisaCodigo(QStringLiteral("701")), 0) << mensagens.join('|').toStdString();  // by its key
    ASSERT_FALSE(f.seSalaDesempenho->text().trimmed().isEmpty());
    processa();
    QLabel* aviso = f.findChild<QLabel*>(QStringLiteral("lbAvisoFiltroMaternidade"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisibleTo(&f));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"Partos", "15"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Média de nascidos vivos", n2(171 / 15.0)})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Mortalidade na maternidade"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Desmamados por fêmea por ano"))) << t.toStdString();
    // without the room the index is back
    f.seSalaDesempenho->clear();
    processa();
    EXPECT_FALSE(aviso->isVisibleTo(&f));
    EXPECT_TRUE(visualiza(f).contains(QStringLiteral("Desmamados por fêmea por ano")));
}

// A reproduction period without coverings: the warning and nothing printed. A maternity
// period with farrowings and no weaning prints.
TEST_F(DesempenhoRelManejo, SemCoberturasAvisaEPartosSemDesmamesImprime) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 0);
    f.edInicioDesempenho->SetData(QDate(2025, 6, 1));  // farm 1: farrowings of A and B, no covering
    f.edFimDesempenho->SetData(QDate(2025, 6, 30));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(mensagens, QStringList{MensagemSemDadosDesempenho()});

    mensagens.clear();
    escolhe(&TfmrRelManejo::btMaternidade, 23, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    f.edInicioDesempenho->SetData(QDate(2025, 6, 1));
    f.edFimDesempenho->SetData(QDate(2025, 6, 30));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"Partos", "2"})) << t.toStdString();
}

// The breed comparison without a breed chosen: the warning, nothing printed; by cycle it prints.
TEST_F(DesempenhoRelManejo, ComparativoDeRacasSemRacas) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btMaternidade, 23, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 1);
    clica(f.rgGrupoDesempenho, 0);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("É necessário selecionar as raças do comparativo.")});
    mensagens.clear();
    clica(f.rgGrupoDesempenho, 1);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Partos"))) << t.toStdString();
}

// Monthly grouping over 13 months names 12 periods; the run leaves the farm filter as it was.
TEST_F(DesempenhoRelManejo, AgrupadoPorMesAlemDoLimite) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 2);
    clica(f.rgPeriodoDesempenho, 1);
    f.edInicioDesempenho->SetData(QDate(2025, 6, 1));
    const QString filtro = FiltroEmpresa();
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{VerificaLimitePeriodos(13, 11, 0)});
    EXPECT_TRUE(mensagens.value(0).contains(QStringLiteral("máximo 12 períodos")));
    EXPECT_EQ(FiltroEmpresa(), filtro);
}

// Grouped by quarter: one column per quarter of the year, the coverings and farrowings of
// each as the index tests count them.
TEST_F(DesempenhoRelManejo, AgrupadoPorTrimestre) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 2);
    clica(f.rgPeriodoDesempenho, 2);
    QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"3º/2025", "4º/2025", "1º/2026", "2º/2026"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Coberturas", "9", "3", "6", "5"})) << t.toStdString();
    escolhe(&TfmrRelManejo::btMaternidade, 23, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 2);
    clica(f.rgPeriodoDesempenho, 2);
    t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"Partos", "0", "7", "2", "6"})) << t.toStdString();
}

// The report prepares the index tables and reads them in one transaction: it fills their twins of
// the transaction and deletes from none of the fifteen tables (the connection's are not touched:
// they keep the rows a graph's preparation left), and no transaction stays open. The general
// report, then grouped by quarter.
TEST_F(DesempenhoRelManejo, ReproducaoNumaTransacaoNaoApagaAsTabelasDaConexao) {
    TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(kInicio.addYears(-1)),
                                                   mrSQLFirebird.getFormatedDate(kFim.addYears(-1)), false);
    const auto contagem = [&](const QString& tabela) {
        QSqlQuery n = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        return n.next() ? n.value(0).toLongLong() : -1;
    };
    const QStringList tabelas = TmrSQLIndicesDesempenho::TabelasPreparacao();
    std::map<QString, qint64> antes;
    for (const QString& t : tabelas) antes[t] = contagem(RetornaTabelaTemp(t));
    ASSERT_GT(antes[QStringLiteral("CobRelCompleto")], 0);
    const struct {
        int tipo, periodo;
        QStringList linha;
    } casos[] = {{0, 0, {QStringLiteral("Coberturas"), QStringLiteral("23")}},
                 {2, 2, {QStringLiteral("Coberturas"), QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("5")}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
        clica(f.rgTipoRelatorioDesempRep, k.tipo);
        if (k.tipo) clica(f.rgPeriodoDesempenho, k.periodo);
        QStringList gemeas, apagadas;
        static const QRegularExpression insere(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(AUXT_\\w+TRANSACAO)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression apaga(QStringLiteral("^\\s*DELETE\\s+FROM\\s+(AUXT_\\w+)"), QRegularExpression::CaseInsensitiveOption);
        const auto ligacao = QObject::connect(&r.Conexao(), &TvdConnection::WillExecute, [&](const QString& sql) {
            if (const auto m = insere.match(sql); m.hasMatch()) gemeas << m.captured(1).toUpper();
            if (const auto m = apaga.match(sql); m.hasMatch()) apagadas << m.captured(1).toUpper();
        });
        const QString t = visualiza(f);
        QObject::disconnect(ligacao);
        ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        EXPECT_TRUE(temLinha(t, k.linha)) << t.toStdString();
        EXPECT_FALSE(r.Conexao().InTransaction());
        for (const QString& tabela : tabelas) {
            const QString gemea = SessaoTabTemp().NomeTabelaTrabalho(NomeLogicoDaTransacao(tabela)).toUpper();
            // the cycles' coverings, the previous and last weanings, the matings, the farrowings and the dead or
            // culled sows' last events are asked of the events in the transaction
            const bool lidaDosEventos = tabela == QLatin1String("DesmameRelatorio") || tabela == QLatin1String("MontasCobertura") ||
                                        tabela == QLatin1String("PartoRel") || tabela == QLatin1String("CobRelCompleto") || tabela == QLatin1String("DesmAntRel") ||
                                        tabela.startsWith(QLatin1String("DNPRelAux"));
            EXPECT_EQ(gemeas.contains(gemea), !lidaDosEventos) << gemea.toStdString();
            EXPECT_FALSE(apagadas.contains(gemea)) << gemea.toStdString();
            EXPECT_FALSE(apagadas.contains(SessaoTabTemp().NomeTabelaTrabalho(tabela).toUpper())) << tabela.toStdString();
            EXPECT_EQ(RetornaTabelaTemp(tabela), SessaoTabTemp().NomeTabelaTrabalho(tabela));
            EXPECT_EQ(contagem(RetornaTabelaTemp(tabela)), antes[tabela]) << tabela.toStdString();
        }
    }
}

// Cancelar of the progress window stops the run: nothing printed, nothing said, the farm filter
// as it was.
TEST_F(DesempenhoRelManejo, CanceladoNaoImprime) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 0);
    const QString filtro = FiltroEmpresa();
    int canceladas = 0;
    QTimer::singleShot(0, [&] {
        for (TfvdFormPercentual2002* p : f.findChildren<TfvdFormPercentual2002*>())
            if (p->isVisible()) {
                p->btCancelar->click();
                ++canceladas;
            }
    });
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(canceladas, 1);
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(FiltroEmpresa(), filtro);
    EXPECT_TRUE(f.findChildren<TfvdFormPercentual2002*>().isEmpty()) << "the progress window is freed";
}

// With all farms chosen and the type "Por granja": no farm, or six, refused; one to five print.
// The farm filter is every farm's again after each.
TEST_F(DesempenhoRelManejo, TodasAsGranjasNoMaximoCincoSelecionadas) {
    for (int g : {3, 4, 5}) r.InsereGranja(g);
    EscolheGranja(QStringLiteral("0"));
    ContextoGranja.flSPS = QStringLiteral("C");
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 3);
    ASSERT_TRUE(f.gbGranjas->isVisibleTo(&f));
    const QString filtro = FiltroEmpresa();
    ASSERT_EQ(filtro, PegaFiltroTodasGranjas());
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Empresa"));
    const auto seleciona = [&](int n) {
        r.Executa(QStringLiteral("UPDATE %1 SET flSelecionada = 'N'").arg(tabela));
        r.Executa(QStringLiteral("UPDATE %1 SET flSelecionada = 'S' WHERE cdEmpresa IN (SELECT FIRST %2 cdEmpresa FROM %1 ORDER BY cdEmpresa)")
                      .arg(tabela)
                      .arg(n));
    };
    struct Caso {
        int granjas;
        QString mensagem;
    } casos[] = {{0, QStringLiteral("Selecione ao menos uma granja para visualizar o relatório.")},
                 {6, QStringLiteral("É possível selecionar no máximo 5 granjas.")},
                 {5, QString()},
                 {1, QString()}};
    QSqlQuery total = r.Conexao().Executa(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    ASSERT_TRUE(total.next());
    ASSERT_GE(total.value(0).toInt(), 6);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.granjas);
        seleciona(c.granjas);
        mensagens.clear();
        const QString t = visualiza(f);
        if (c.mensagem.isEmpty()) {
            EXPECT_FALSE(t.isEmpty());
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
        } else {
            EXPECT_TRUE(t.isEmpty());
            EXPECT_EQ(mensagens, QStringList{c.mensagem});
        }
        EXPECT_EQ(FiltroEmpresa(), filtro);
    }
}

// The farm choice of the consolidated view narrows the farm condition: farms 2 and 3 left out
// give "cdEmpresa NOT IN (0,2,3)" until the scope ends; none chosen, the error and the
// condition as it was.
TEST_F(DesempenhoRelManejo, FiltroDasGranjasSelecionadas) {
    for (int g : {3, 4, 5}) r.InsereGranja(g);
    EscolheGranja(QStringLiteral("0"));
    ContextoGranja.flSPS = QStringLiteral("C");
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btReproducao, 13, &TfmrRelManejo::edInicioDesempenho, &TfmrRelManejo::edFimDesempenho);
    clica(f.rgTipoRelatorioDesempRep, 3);
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Empresa"));
    const QString antes = FiltroEmpresa();
    r.Executa(QStringLiteral("UPDATE %1 SET flSelecionada = IIF(cdEmpresa IN (2, 3), 'N', 'S')").arg(tabela));
    {
        TEscopoGranja escopo;
        f.AplicaFiltroGranjasSelecionadas();
        EXPECT_EQ(FiltroEmpresa(), QStringLiteral("cdEmpresa NOT IN (0,2,3)"));
    }
    EXPECT_EQ(FiltroEmpresa(), antes);
    r.Executa(QStringLiteral("UPDATE %1 SET flSelecionada = 'N'").arg(tabela));
    mensagens.clear();
    {
        TEscopoGranja escopo;
        EXPECT_THROW(f.AplicaFiltroGranjasSelecionadas(), EAbortSilencioso);
        EXPECT_EQ(FiltroEmpresa(), antes);
    }
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos uma granja para visualizar o relatório.")});
}

TEST_F(DesempenhoRelManejo, MirelGeralComReproducaoMaternidadeECreche) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 73, &TfmrRelManejo::edInicioMirelGeral, &TfmrRelManejo::edFimMirelGeral);
    clica(f.rgTipoMirelGeral, 0);
    for (TvdCheckBox* c : {f.ckPreCreche, f.ckRecria, f.ckTerminacao, f.ckHospital}) c->SetChecked(false);
    for (TvdCheckBox* c : {f.ckReproducao, f.ckMaternidade, f.ckCreche}) c->SetChecked(true);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Movimentação do plantel"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Coberturas", "23"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Partos", "15"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Desempenho das fases"))) << t.toStdString();
    // The weight gain by hand from the stock rows and the main row the window printed.
    TEntradaGanhoPeso e;
    for (f.qyAux->First(); !f.qyAux->Eof(); f.qyAux->Next()) {
        TEntradaGanhoPeso::TEstoque l;
        l.estoqueInicial = f.qyAux->FieldByName(QStringLiteral("EstoqueInicial")).AsFloat();
        l.estoqueFinal = f.qyAux->FieldByName(QStringLiteral("EstoqueFinal")).AsFloat();
        e.estoque.insert(int(f.qyAux->FieldByName(QStringLiteral("Ordem2")).AsInteger()), l);
    }
    const auto v = [&](const char* c) { return f.qyGeral->FindField(QLatin1String(c)).AsFloat(); };
    const double sows = (e.estoque.value(2).estoqueFinal - e.estoque.value(2).estoqueInicial) +
                        (e.estoque.value(3).estoqueFinal - e.estoque.value(3).estoqueInicial);
    const double pesoMatriz = v("PesoMatrizCobertura") && v("PesoMatrizParto") && v("PesoMatrizDesmame")
                                  ? (v("PesoMatrizCobertura") + v("PesoMatrizParto") + v("PesoMatrizDesmame")) / 3
                                  : ContextoGranja.Meta(QStringLiteral("PesoMedioMatriz_R"));
    const double leitoes = (e.estoque.value(92).estoqueFinal - e.estoque.value(92).estoqueInicial) *
                           (v("PesoMedioNascimento") + v("PesoMedioDesmame")) / 2;
    const double marras = (e.estoque.value(0).estoqueFinal - e.estoque.value(0).estoqueInicial) +
                          (e.estoque.value(1).estoqueFinal - e.estoque.value(1).estoqueInicial);
    const double machos = (e.estoque.value(4).estoqueFinal - e.estoque.value(4).estoqueInicial) +
                          (e.estoque.value(5).estoqueFinal - e.estoque.value(5).estoqueInicial);
    // the lot phases of the report (the nursery): mean weight times the change of their stock
    double fases = 0;
    for (f.qyAux2->First(); !f.qyAux2->Eof(); f.qyAux2->Next()) {
        const int fase = int(f.qyAux2->FieldByName(QStringLiteral("cdFase")).AsInteger());
        const auto est = e.estoque.value(fase + 90);
        fases += (f.qyAux2->FieldByName(QStringLiteral("PesoEntrada")).AsFloat() + f.qyAux2->FieldByName(QStringLiteral("PesoSaida")).AsFloat()) /
                 2 * (est.estoqueFinal - est.estoqueInicial);
    }
    // J (1010) is the one animal that entered in the year, at 110 kg
    const double entradas = 110;
    const double ganho = leitoes + fases + sows * pesoMatriz + marras * ContextoGranja.Meta(QStringLiteral("PesoMedioLeitoa_R")) +
                         machos * ContextoGranja.Meta(QStringLiteral("PesoMedioMacho_R")) + v("PesoTotalAnimaisVendidosRebanho") - entradas;
    EXPECT_NEAR(double(f.GanhoPesoRebanho), ganho, 1e-6);
    EXPECT_TRUE(temLinha(t, {"Ganho de peso do rebanho (kg)", n2(ganho)})) << t.toStdString();
    const double conversao = ganho > 0 ? v("ConsumoTotalRacao") / ganho : 0;
    EXPECT_TRUE(temLinha(t, {"Conversão alimentar do rebanho", n2(conversao)})) << t.toStdString();
}

// "Mirel - Geral" by month over a quarter, reproduction only, the farm choosing two indices:
// the goal, the three months, the average and the total columns; the quarter's 9 coverings
// (the quarterly test above) give the total 9 and the average 3, the months add up to 9.
TEST_F(DesempenhoRelManejo, MirelGeralPorMesComMetaMediaETotal) {
    InsereCatalogoDesempenhoAgrupado(r, 1);
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 73, &TfmrRelManejo::edInicioMirelGeral, &TfmrRelManejo::edFimMirelGeral);
    f.edFimMirelGeral->SetData(QDate(2025, 9, 30));
    for (TvdCheckBox* c : {f.ckMaternidade, f.ckPreCreche, f.ckCreche, f.ckRecria, f.ckTerminacao, f.ckHospital}) c->SetChecked(false);
    f.ckReproducao->SetChecked(true);
    clica(f.rgTipoMirelGeral, 1);
    const QString filtro = FiltroEmpresa();
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_EQ(FiltroEmpresa(), filtro);
    EXPECT_TRUE(temLinha(t, {"GESTACAO", "META", "07", "08", "09", "MÉDIA", "TOTAL"})) << t.toStdString();
    // the coverings' line: no goal, three months, the average 9 / 3 and the total
    QString linha;
    for (const QString& l : t.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("Coberturas")) && l.contains(QRegularExpression(QStringLiteral("\\d")))) linha = l;
    const QStringList numeros = linha.section(QStringLiteral("Coberturas"), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(numeros.size(), 6) << linha.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(numeros.at(0), QStringLiteral("-")) << "coverings have no goal";
    EXPECT_EQ(numeros.at(1).toInt() + numeros.at(2).toInt() + numeros.at(3).toInt(), 9) << linha.toStdString();
    EXPECT_EQ(numeros.at(4), QStringLiteral("3"));
    EXPECT_EQ(numeros.at(5), QStringLiteral("9"));
    // the farrowing rate's goal with its decimals, no total for an index that is no sum
    EXPECT_TRUE(temLinha(t, {"Taxa de parição (%)", "88,12"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("CONVERS"))) << "only the phases checked";
}

// "Média" unticked on the page: the goal, the three months and the total, one column fewer.
TEST_F(DesempenhoRelManejo, MirelGeralPorMesSemMedia) {
    InsereCatalogoDesempenhoAgrupado(r, 1);
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 73, &TfmrRelManejo::edInicioMirelGeral, &TfmrRelManejo::edFimMirelGeral);
    f.edFimMirelGeral->SetData(QDate(2025, 9, 30));
    for (TvdCheckBox* c : {f.ckMaternidade, f.ckPreCreche, f.ckCreche, f.ckRecria, f.ckTerminacao, f.ckHospital}) c->SetChecked(false);
    f.ckReproducao->SetChecked(true);
    clica(f.rgTipoMirelGeral, 1);
    auto* media = f.findChild<TvdCheckBox*>(QStringLiteral("ckMediaMirelGeral"));
    ASSERT_NE(media, nullptr);
    ASSERT_TRUE(media->isVisible());
    media->SetChecked(false);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"GESTACAO", "META", "07", "08", "09", "TOTAL"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("MÉDIA"), Qt::CaseInsensitive)) << t.toStdString();
    QString linha;
    for (const QString& l : t.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("Coberturas")) && l.contains(QRegularExpression(QStringLiteral("\\d")))) linha = l;
    const QStringList numeros = linha.section(QStringLiteral("Coberturas"), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(numeros.size(), 5) << linha.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(numeros.at(0), QStringLiteral("-")) << "coverings have no goal";
    EXPECT_EQ(numeros.at(1).toInt() + numeros.at(2).toInt() + numeros.at(3).toInt(), 9) << linha.toStdString();
    EXPECT_EQ(numeros.at(4), QStringLiteral("9")) << "the total right after the last month";
}

// "Mirel - Geral" with the catalogue a database ships and the choice a new farm copies from farm 0:
// the reproduction section prints its default indices, with the quarter's 9 coverings.
TEST_F(DesempenhoRelManejo, MirelGeralComOCatalogoEAEscolhaDeUmaGranjaNova) {
    r.Executa(QStringLiteral("DELETE FROM emrConfigRelDesempAgrup WHERE cdEmpresa = 1"));
    mrSQLFirebird.CopiaConfigRelatoriosGranja(q, QStringLiteral("1"));
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 73, &TfmrRelManejo::edInicioMirelGeral, &TfmrRelManejo::edFimMirelGeral);
    f.edFimMirelGeral->SetData(QDate(2025, 9, 30));
    for (TvdCheckBox* c : {f.ckMaternidade, f.ckPreCreche, f.ckCreche, f.ckRecria, f.ckTerminacao, f.ckHospital}) c->SetChecked(false);
    f.ckReproducao->SetChecked(true);
    clica(f.rgTipoMirelGeral, 1);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"META", "07", "08", "09", "MÉDIA", "TOTAL"})) << t.toStdString();
    for (const char* indice : {"Taxa de parição (%)", "Intervalo desmame-cobertura (dias)", "Partos/fêmea/ano"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(indice))) << indice << "\n" << t.toStdString();
    QString linha;
    for (const QString& l : t.split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QStringLiteral("Coberturas")) && l.contains(QRegularExpression(QStringLiteral("\\d")))) linha = l;
    const QStringList numeros = linha.section(QStringLiteral("Coberturas"), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(numeros.size(), 6) << linha.toStdString() << "\n" << t.toStdString();
    EXPECT_EQ(numeros.at(5), QStringLiteral("9")) << "the quarter's coverings";
}

// A lot phase's performance: the nursery with the weaned piglets it received in the year.
TEST_F(DesempenhoRelManejo, DesempenhoDaCreche) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btCreche, 43, &TfmrRelManejo::edInicioFase, &TfmrRelManejo::edFimFase);
    clica(f.rgTipoRelDesempFase, 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DESEMPENHO DA CRECHE"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Creche", "0", "178"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Coberturas")));
    EXPECT_FALSE(t.contains(QStringLiteral("Movimentação do plantel")));
}

// The closed lots' summary of the nursery: no lot left the phase in the year, so the warning and
// nothing printed.
TEST_F(DesempenhoRelManejo, LotesFechadosDaCrecheSemLotes) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btCreche, 44, &TfmrRelManejo::edInicioLotesFechados, &TfmrRelManejo::edFimLotesFechados);
    clica(f.rgLotesFechados, 0);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{MensagemSemDadosDesempenho()});
}

// Every phase box cleared: "Geral" still prints (the herd movement); a grouped type is refused.
TEST_F(DesempenhoRelManejo, MirelGeralSemFases) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 73, &TfmrRelManejo::edInicioMirelGeral, &TfmrRelManejo::edFimMirelGeral);
    for (TvdCheckBox* c : {f.ckReproducao, f.ckMaternidade, f.ckPreCreche, f.ckCreche, f.ckRecria, f.ckTerminacao, f.ckHospital})
        c->SetChecked(false);
    clica(f.rgTipoMirelGeral, 0);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Movimentação do plantel"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Coberturas")));
    clica(f.rgTipoMirelGeral, 1);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos uma fase para visualizar o relatório.")});
}

TEST_F(DesempenhoRelManejo, MovimentacaoDePlantel) {
    TfmrRelManejo& f = escolhe(&TfmrRelManejo::btGeral, 77, &TfmrRelManejo::edInicioMovimentacao, &TfmrRelManejo::edFimMovimentacao);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Est. inicial"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("01/07/2025"))) << t.toStdString();
    // two sows covered before the year (A, B), seven at its end (B sold, D dead; C .. I covered in it)
    EXPECT_TRUE(temLinha(t, {"Matrizes (ativas)", "2", "7"})) << t.toStdString();
}

}  // namespace
