// The gilt picker of the gilt-heat worksheet, opened by its form name from a test window as the
// worksheet opens it: the farm's active gilts with their empty days, the farm's own word for them,
// the worksheet's group filled in order by send-one and send-all, and Cancelar keeping it.
#include "reports/pickers/TfmrFormularioSelecionaMarras.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/JanelaAberta.h"
#include "tests/reports/centre/JanelaRelManejoTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/vdAbreFormulario.h"

#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>

namespace {

class FormularioSelecionaMarras : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        RegistraFormulariosMirel();
        // Emptied so that positions start at 1 and the group can be compared in full with the
        // number of gilts offered.
        r.Executa(QStringLiteral("DELETE FROM emrGrupoFormularioMarra"));
        // The first two gilts belong to farm 1. The third is given farm 2, so the picker must not
        // offer it.
        g1 = r.InsereMatriz(QStringLiteral("G901"), QDate(2024, 1, 10));
        g2 = r.InsereMatriz(QStringLiteral("G902"), QDate(2024, 2, 10));
        outra = r.InsereMatriz(QStringLiteral("G903"), QDate(2024, 2, 10), 2);
        // another farm's group, which farm 1's picker never touches
        r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Marra, Ordem) VALUES (%1, 2, 'G903', 1)").arg(outra));
    }
    // The worksheet's opening of the picker by name.
    void abreSeletor() {
        QString nome = QStringLiteral("fmrFormularioSelecionaMarras");
        AbreFormulario(&janelaTeste, nome, {});
    }
    // (gilt, position) of the farm's group.
    QList<QPair<int, int>> grupo(int empresa = 1) {
        QSqlQuery q = r.Conexao().Executa(
            QStringLiteral("SELECT cdMarra, Ordem FROM emrGrupoFormularioMarra WHERE cdEmpresa = %1 ORDER BY Ordem").arg(empresa));
        QList<QPair<int, int>> l;
        while (q.next()) l.append({q.value(0).toInt(), q.value(1).toInt()});
        return l;
    }
    static int linhaDe(TfmrFormularioSelecionaMarras& s, const QString& id) {
        const int coluna = s.Query.IndiceCampo(QStringLiteral("ID1"));
        for (int i = 0; i < s.Query.RecordCount(); ++i)
            if (s.Query.Valor(i, coluna).toString().trimmed() == id) return i;
        // Absence is a normal answer here: the test uses it to show that G903 is not offered, and
        // checks for it before using a row that must exist.
        return -1;
    }
    QWidget janelaTeste;
    int g1 = 0, g2 = 0, outra = 0;
};

TEST_F(FormularioSelecionaMarras, EnviaUmaEDepoisTodasNaOrdem) {
    int oferecidas = 0;
    ASSERT_TRUE(AoMostrar<TfmrFormularioSelecionaMarras>([&] { abreSeletor(); }, [&](TfmrFormularioSelecionaMarras& s) {
        const QString plural = s.windowTitle();
        EXPECT_FALSE(plural.isEmpty());
        EXPECT_EQ(s.pnEntradaTitulo->text(), plural + QStringLiteral(" disponíveis"));
        EXPECT_EQ(s.pnSelecionadas->text(), plural + QStringLiteral(" selecionadas"));
        EXPECT_EQ(s.gbAtencao->title(), QStringLiteral("ATENÇÃO"));
        // The same fallback the dialog's text is expected to follow: a blank farm term becomes
        // "Marrã", and the word is put in lower case because it stands inside a sentence.
        const QString marra = (ContextoGranja.TermoMarra().trimmed().isEmpty() ? QStringLiteral("Marrã") : ContextoGranja.TermoMarra()).toLower();
        EXPECT_TRUE(s.lbTexto->text().startsWith(QStringLiteral("A contagem de dias vazia é feita considerando a idade estipulada na meta "
                                                                "para a primeira cobertura da ") + marra + QStringLiteral(". Cada dia")))
            << s.lbTexto->text().toStdString();
        EXPECT_FALSE(s.lbTexto->text().contains(QStringLiteral("%p")));
        const int linha = linhaDe(s, QStringLiteral("G902"));
        // Inside the lambda an ASSERT returns from the lambda only, so the checks after the dialog
        // still run.
        ASSERT_GE(linha, 0);
        EXPECT_LT(linhaDe(s, QStringLiteral("G903")), 0) << "another farm's gilt";
        // Counted before anything is sent and kept outside the lambda, because both the full list
        // and the stored group are measured against it later.
        oferecidas = s.Query.RecordCount();
        // Saves a picture only when the environment variable gives a path prefix; an ordinary run
        // writes no file.
        if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_SELETORES"); !arquivo.isEmpty()) s.grab().save(arquivo + QStringLiteral("-marras.png"));
        // G902 goes first although G901 was inserted before it, so position 1 can only come from
        // the order of sending.
        s.Grid1->selectRow(linha);
        s.Grid1->setCurrentIndex(s.Grid1->model()->index(linha, 0));
        s.btEnviar->click();
        EXPECT_EQ(s.ItensLista(), QStringList{QStringLiteral("1:  G902")});
        // Moves the current row from G902, already sent, to G901, which is not, before send-all.
        s.Grid1->selectRow(linhaDe(s, QStringLiteral("G901")));
        s.Grid1->setCurrentIndex(s.Grid1->model()->index(linhaDe(s, QStringLiteral("G901")), 0));
        s.btEnviarTodos->click();
        EXPECT_EQ(s.Lista->count(), oferecidas);
        s.btConfirmar->click();
    }));
    // Read after the dialog has ended, so this is what Confirmar stored and not just what the list
    // showed.
    const auto g = grupo();
    ASSERT_EQ(g.size(), oferecidas);
    EXPECT_EQ(g.first(), qMakePair(g2, 1));
    // The positions must run 1, 2, 3 and so on to the last row, with no gap or repeat where
    // send-all continued after the single send.
    for (int i = 0; i < g.size(); ++i) EXPECT_EQ(g.at(i).second, i + 1);
    int vezesG1 = 0;
    // Each match adds 1. G901 was the current row when send-all ran, so it could be written once
    // by itself and once with the rest; exactly one row is expected.
    for (const auto& linha : g) vezesG1 += linha.first == g1;
    EXPECT_EQ(vezesG1, 1);
    EXPECT_EQ(grupo(2), (QList<QPair<int, int>>{{outra, 1}}));

    // marked ">" when it opens again; emptied and cancelled, the group stays
    ASSERT_TRUE(AoMostrar<TfmrFormularioSelecionaMarras>([&] { abreSeletor(); }, [&](TfmrFormularioSelecionaMarras& s) {
        const int linha = linhaDe(s, QStringLiteral("G901"));
        ASSERT_GE(linha, 0);
        EXPECT_EQ(s.Query.Valor(linha, s.Query.IndiceCampo(QStringLiteral("Selecionada"))).toString().trimmed(), QStringLiteral(">"));
        s.btVoltarTodos->click();
        EXPECT_EQ(s.Lista->count(), 0);
        s.btCancelar->click();
    }));
    // Return-all emptied the list inside the dialog, and after Cancelar the group must equal the
    // confirmed one row for row, positions included.
    EXPECT_EQ(grupo(), g);
}

}  // namespace
