// The worksheet screen of the customers who print the sow card's header alone, in the started
// program (form.custom replaces the standard screen under either customer's name), on the
// database its first start made: Manejo › "Formulários de Coleta", the sow card of "Plantel".
// The header alone is the default and prints the customer's template; the whole card prints
// exactly what the standard screen prints; another worksheet hides the kind of print.
#include "customers/morvath/forms/TfcusMorvathFormulariosManejo.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "reports/worksheets/CatalogoFormulariosManejo.h"
#include "support/EntradaMenu.h"
#include "support/PdfTeste.h"
#include "tests/customers/AbrePeloMenu.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

struct CasoCliente {
    const char* formulario;  // the name form.custom gives
    const char* modelo;      // the customer's header template
};

class ProgramaFichaCabecalho : public ProgramaTeste::TProgramaIniciado, public ::testing::WithParamInterface<CasoCliente> {
protected:
    void SetUp() override {
        ProgramaTeste::TProgramaIniciado::SetUp();
        amb.EscreveArquivo(QStringLiteral("form.custom"),
                           QStringLiteral("fmrFormulariosManejo;") + QLatin1String(GetParam().formulario) + QStringLiteral("\r\n"));
    }

    static QString valor(TvdConnection& c, const QString& sql) {
        QSqlQuery q = c.Executa(sql);
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
    // Blanks collapsed: a caption and its value read as one phrase.
    static QString plano(const QString& t) { return QString(t).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

    // Visualizar: the template printed and the PDF's text; empty when nothing printed.
    std::pair<QString, QString> visualiza(TfmrFormulariosManejo& f) {
        QList<TDocumentoRelatorio> docs;
        f.MostraPreview = [&](TfvdFormPreview2002& p) { docs << p.Documento(); };
        f.btVisualizar->click();
        ProgramaTeste::Processa();
        if (docs.isEmpty()) return {};
        return {QFileInfo(docs.last().arquivoModelo).fileName(), plano(TextoDoPdf(docs.last(), pasta.filePath(docs.last().arquivoModelo.section(QLatin1Char('/'), -1) + QStringLiteral(".pdf"))))};
    }
    // The sow card of "Plantel" chosen.
    static void escolheFicha(TfmrFormulariosManejo& f) {
        f.BotaoGrupo(ffPlantel)->click();
        ProgramaTeste::Processa();
        f.SelecionaItem(7);
        ProgramaTeste::Processa();
    }
    // Pixels between the bottom of `acima` and the top of `abaixo`.
    static int distancia(const QWidget* acima, const QWidget* abaixo) { return abaixo->geometry().top() - acima->geometry().bottom() - 1; }
    void foto(QWidget& w, const QString& estado) {
        const QString pastaFotos = qEnvironmentVariable("MIREL_SHOTS");
        if (!pastaFotos.isEmpty() && QDir().mkpath(pastaFotos))
            w.grab().save(QDir(pastaFotos).filePath(QLatin1String(GetParam().formulario) + QLatin1Char('_') + estado + QStringLiteral(".png")));
    }

    QTemporaryDir pasta;
};

TEST_P(ProgramaFichaCabecalho, CabecalhoPorPadraoFormularioInteiroComoOPadrao) {
    const CasoCliente caso = GetParam();
    bool abriu = false, variante = false;
    QString modeloCliente, nomeRaca;
    QStringList legendaTipo, itensTipo;
    int indiceInicial = -1;
    bool opcoesNoCabecalho = true, visaoNoCabecalho = true, grupoVisivel = false;
    int distanciaTipo = -1, distanciaOpcoes = -1, distanciaVisao = -1, esquerdaTipo = -1, esquerdaGrupo = -2;
    std::pair<QString, QString> cabecalho, inteiro[2], padrao[2];
    bool opcoesNoInteiro = false, visaoNoInteiro = false, tipoEmOutraFicha = true, tipoEmOutraFase = true, outraFichaMostra = false;
    bool tipoDeVolta = false;
    int indiceDeVolta = -1;
    QStringList naoDisponivel;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // a new farm has no breed of its own
        c.ExecutaComando(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (9901, 'MORVA CRUZADA', 'A')"));
        const QString raca = QStringLiteral("9901");
        nomeRaca = QStringLiteral("MORVA CRUZADA");
        c.ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, dtEntrada, nuCiclos, flSituacao, flEstadoReprodutivo, cdRaca) "
                                        "VALUES (GEN_ID(SEQ_EMRMATRIZ, 1), %1, 'MV7', '%2', 3, 'A', 'G', %3)")
                             .arg(granja, QDate::currentDate().addDays(-400).toString(Qt::ISODate), raca));
        const QString matriz = valor(c, QStringLiteral("SELECT cdMatriz FROM emrMatriz WHERE Id1 = 'MV7'"));
        const auto grupo = [&] {
            c.ExecutaComando(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Ordem) VALUES (%1, %2, 1)").arg(matriz, granja));
        };
        grupo();
        QAction* entrada = AcaoDoMenu(menu, QStringLiteral("fmrFormulariosManejo"));
        ASSERT_NE(entrada, nullptr);
        mensagens.clear();
        abriu = AbrePeloMenu<TfmrFormulariosManejo>(menu, entrada, [&](TfmrFormulariosManejo& janela) {
            auto* f = qobject_cast<TfcusMorvathFormulariosManejo*>(&janela);
            variante = f != nullptr;
            if (!f) return;
            modeloCliente = f->ModeloCabecalho();
            escolheFicha(*f);
            TvdRadioGroup* tipo = f->rgTipoFormMatriz;
            legendaTipo << tipo->Caption();
            itensTipo = tipo->Items();
            indiceInicial = tipo->ItemIndex();
            grupoVisivel = f->gbGrupoMatrizes->isVisible() && tipo->isVisible();
            opcoesNoCabecalho = f->cbAnotarMatrizesMov->isVisible();
            visaoNoCabecalho = f->rgConfigFormMatriz->isVisible();
            distanciaTipo = distancia(f->gbGrupoMatrizes, tipo);
            esquerdaTipo = tipo->x();
            esquerdaGrupo = f->gbGrupoMatrizes->x();
            foto(*f, QStringLiteral("cabecalho"));
            cabecalho = visualiza(*f);

            // "Formulário inteiro": the card options and the view, each 10 pixels below.
            tipo->BotaoClicado(tipo->Botoes().value(TfcusMorvathFormulariosManejo::kFormularioInteiro));
            ProgramaTeste::Processa();
            opcoesNoInteiro = f->cbAnotarMatrizesMov->isVisible();
            visaoNoInteiro = f->rgConfigFormMatriz->isVisible();
            distanciaOpcoes = distancia(tipo, f->cbAnotarMatrizesMov);
            distanciaVisao = distancia(f->cbAnotarMatrizesMov, f->rgConfigFormMatriz);
            foto(*f, QStringLiteral("inteiro"));
            for (int visao : {0, 1}) {
                f->rgConfigFormMatriz->SetItemIndex(visao);
                inteiro[visao] = visualiza(*f);
            }

            // Another worksheet of the phase, then another phase: the kind of print goes.
            f->SelecionaItem(1);
            ProgramaTeste::Processa();
            tipoEmOutraFicha = tipo->isVisible();
            outraFichaMostra = f->gbFormCioLeitoa->isVisible();
            foto(*f, QStringLiteral("outra_ficha"));
            if (QAbstractButton* b = f->BotaoGrupo(ffReproducao)) {
                b->click();
                ProgramaTeste::Processa();
                tipoEmOutraFase = tipo->isVisible();
            }
            // Back on the sow card the choice stays as it was left.
            escolheFicha(*f);
            tipoDeVolta = tipo->isVisible() && f->rgConfigFormMatriz->isVisible();
            indiceDeVolta = tipo->ItemIndex();
        });
        naoDisponivel = mensagens.filter(QStringLiteral("não está disponível"));

        // The standard screen on the same sow (its close emptied the group), view by view.
        grupo();
        QPointer<QWidget> w = TRegistroFormularios::Cria(QStringLiteral("TfmrFormulariosManejo"), &menu);
        auto* p = qobject_cast<TfmrFormulariosManejo*>(w.data());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(qobject_cast<TfcusMorvathFormulariosManejo*>(p), nullptr);
        p->show();
        ProgramaTeste::Processa();
        escolheFicha(*p);
        for (int visao : {0, 1}) {
            p->rgConfigFormMatriz->SetItemIndex(visao);
            padrao[visao] = visualiza(*p);
        }
        p->close();
        ProgramaTeste::Processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    });
    ASSERT_TRUE(abriu);
    ASSERT_TRUE(variante) << "form.custom replaces the standard screen";
    EXPECT_TRUE(naoDisponivel.isEmpty()) << naoDisponivel.join(" | ").toStdString();
    EXPECT_EQ(modeloCliente, QLatin1String(caso.modelo));

    // Opening: the header alone, no card options, no view.
    EXPECT_EQ(legendaTipo, QStringList{QStringLiteral(" Selecione o tipo de formulário ")});
    EXPECT_EQ(itensTipo, (QStringList{QStringLiteral("Apenas cabeçalho (padrão gráfica)"), QStringLiteral("Formulário inteiro")}));
    EXPECT_EQ(indiceInicial, 0);
    EXPECT_TRUE(grupoVisivel);
    EXPECT_FALSE(opcoesNoCabecalho);
    EXPECT_FALSE(visaoNoCabecalho);
    EXPECT_EQ(distanciaTipo, 10);
    EXPECT_EQ(esquerdaTipo, esquerdaGrupo);

    // The customer's header: the sow's fields, none of the card's grid.
    EXPECT_EQ(cabecalho.first, QLatin1String(caso.modelo));
    for (const QString& t : {QStringLiteral("Ficha da Matriz"), QStringLiteral("Matriz: MV7"), QStringLiteral("Ciclo: 3"),
                             QStringLiteral("Estado: Gestação")})
        EXPECT_TRUE(cabecalho.second.contains(t)) << t.toStdString() << "\n" << cabecalho.second.toStdString();
    EXPECT_TRUE(cabecalho.second.contains(QStringLiteral("Raça: ") + plano(nomeRaca))) << cabecalho.second.toStdString();
    for (const QString& t : {QStringLiteral("Desmame"), QStringLiteral("Funcionário"), QStringLiteral("Movimentação")})
        EXPECT_FALSE(cabecalho.second.contains(t)) << t.toStdString() << "\n" << cabecalho.second.toStdString();

    // The whole card: options and view shown 10 apart, printed as the standard screen prints.
    EXPECT_TRUE(opcoesNoInteiro);
    EXPECT_TRUE(visaoNoInteiro);
    EXPECT_EQ(distanciaOpcoes, 10);
    EXPECT_EQ(distanciaVisao, 10);
    EXPECT_EQ(inteiro[0].first, QStringLiteral("formMatriz2.rtm"));
    EXPECT_EQ(inteiro[1].first, QStringLiteral("formMatriz.rtm"));
    for (int visao : {0, 1}) {
        EXPECT_EQ(inteiro[visao].first, padrao[visao].first) << visao;
        EXPECT_FALSE(inteiro[visao].second.isEmpty()) << visao;
        // the two prints differ only by the moment printed in the page's heading
        const QRegularExpression momento(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
        EXPECT_EQ(QString(inteiro[visao].second).replace(momento, QStringLiteral("<momento>")),
                  QString(padrao[visao].second).replace(momento, QStringLiteral("<momento>")))
            << visao;
        EXPECT_TRUE(inteiro[visao].second.contains(QStringLiteral("MV7"))) << inteiro[visao].second.toStdString();
    }

    EXPECT_FALSE(tipoEmOutraFicha);
    EXPECT_TRUE(outraFichaMostra);
    EXPECT_FALSE(tipoEmOutraFase);
    EXPECT_TRUE(tipoDeVolta);
    EXPECT_EQ(indiceDeVolta, 1);
}

INSTANTIATE_TEST_SUITE_P(Clientes, ProgramaFichaCabecalho,
                         ::testing::Values(CasoCliente{"fcusMorvathFormulariosManejo", "cusMorvathFormMatriz.rtm"},
                                           CasoCliente{"fcusCarvolinaFormulariosManejo", "cusCarvolinaFormMatriz.rtm"}),
                         [](const ::testing::TestParamInfo<CasoCliente>& i) { return i.index == 0 ? "Morvath" : "Carvolina"; });

}  // namespace
