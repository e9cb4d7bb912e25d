// The hub's herd listings on the herd fixture, opened as a user opens them: a phase, a tree
// item, Visualizar, a period, then the dialog's Visualizar; the previewed document is written
// to PDF and read back, and its rows and totals are those worked out from the fixture's events.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/TfmrManejo.h"
#include "reports/filters/TfmrFiltroRelatorio.h"
#include "support/PdfTeste.h"
#include "support/RebanhoTeste.h"
#include "tests/events/hub/ManejoTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TPreparo = std::function<void(TfmrFiltroRelatorio&)>;

class ListagemManejo : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        mrSQLFirebird.RegistraTabelasTemp();
        TGlobaisGranja& g = ContextoGranja;
        g.flSPS = QStringLiteral("C");
        g.flReproducao = g.flMaternidade = g.flPreCreche = g.flCreche = g.flRecria = g.flTerminacao = QStringLiteral("S");
        g.flHospital = QStringLiteral("N");
        g.flLocalizacao = QStringLiteral("N");
        g.UltimaFaseManejo = 0;
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        ContextoGranja = TGlobaisGranja();
        vdAplicacao = salvo;
    }

    // Opens the dialog from the hub, lets `prepara` set it up after the period, prints on screen
    // and returns the text of the previewed document (empty when nothing was previewed).
    QString imprime(int fase, int item, const QDate& inicio, const QDate& fim, const TPreparo& prepara = {},
                    TfmrFiltroRelatorio::TUltimaConsulta* ultima = nullptr, const TPreparo& depois = {}) {
        auto hub = ManejoTeste::Abre(fase, item);
        QString texto;
        const bool aberto = ManejoTeste::AoAbrir<TfmrFiltroRelatorio>(hub->spVisualizar, [&](TfmrFiltroRelatorio& f) {
            if (inicio.isValid()) f.daInicial->SetData(inicio);
            if (fim.isValid()) f.daFinal->SetData(fim);
            if (prepara) prepara(f);
            TDocumentoRelatorio doc;
            bool previsto = false;
            f.MostraPreview = [&](TfvdFormPreview2002& p) {
                doc = p.Documento();
                previsto = true;
            };
            f.btVisualizar->click();
            if (previsto) texto = TextoDoPdf(doc, pasta.filePath(QStringLiteral("listagem.pdf")));
            if (ultima) *ultima = f.UltimaConsulta();
            if (depois) depois(f);
        });
        EXPECT_TRUE(aberto) << "the listing dialog did not open from the hub";
        return texto;
    }
    // The lines of the text holding the fragment, in the order printed.
    static QStringList linhas(const QString& texto, const QString& fragmento) {
        QStringList l;
        for (const QString& s : texto.split(QLatin1Char('\n')))
            if (s.contains(fragmento)) l << s.simplified();
        return l;
    }
    static int total(const QString& texto) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Total de registros:\\s+(\\d+)")).match(texto);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The piglets of a lot in a phase: an entry and what the test adds.
    void mov(int lote, int fase, const char* tipo, const QDate& data, int quantidade, const char* venda = "", double peso = 0) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QString::fromLatin1(tipo);
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = QDate(2024, 1, 1);
        m.tipoVenda = QString::fromLatin1(venda);
        m.peso = peso;
        r.InsereMovimento(m);
    }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb};
    QTemporaryDir pasta;
    QStringList mensagens;
    TvdAplicacao salvo;
};

const QDate kInicio2024(2024, 1, 1), kFim2024(2024, 12, 31);

TEST_F(ListagemManejo, CoberturasDoPeriodoPorDataComTotalDeCoberturas) {
    const QString t = imprime(1, 21, kInicio2024, kFim2024);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("Listagem: Cobertura")) << t.toStdString();
    EXPECT_TRUE(t.contains("Período: 01/01/2024 - 31/12/2024")) << t.toStdString();
    // five services (sow 101 served twice on her first covering; 103's covering has no service)
    const QStringList l = linhas(t, "/2024");
    ASSERT_EQ(l.size(), 6) << t.toStdString();  // the period line and five rows
    EXPECT_TRUE(l[1].startsWith("101 1 20/02/2024")) << l[1].toStdString();
    EXPECT_TRUE(l[2].startsWith("101 1 21/02/2024")) << l[2].toStdString();
    EXPECT_TRUE(l[3].startsWith("102 1 25/02/2024")) << l[3].toStdString();
    EXPECT_TRUE(l[4].startsWith("101 2 10/07/2024")) << l[4].toStdString();
    EXPECT_TRUE(l[5].startsWith("101 2 01/08/2024")) << l[5].toStdString();
    EXPECT_EQ(total(t), 5);
    if (qEnvironmentVariableIsSet("H106_VER")) printf("%s\n", qPrintable(t));
}
}  // namespace
