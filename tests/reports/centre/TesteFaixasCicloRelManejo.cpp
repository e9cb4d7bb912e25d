// The cycle classes of the performance report, edited through "Clique aqui para configurar as
// faixas" as a user does: the stored set shown, the new ends written as one set, Cancelar keeping
// the old one, and the classes the report groups by read from what the editor wrote.
#include "core/sql/listas/Intervalos.h"
#include "core/db/vdConnection.h"
#include "support/JanelaAberta.h"
#include "support/NomeCaso.h"
#include "tests/reports/centre/JanelaRelManejoTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/ConfigIntervalos.h"
#include "ui/forms/TfvdConfigIntervalos.h"

#include <QLabel>
#include <QSlider>
#include <QSqlQuery>

namespace {

// Drives the cycle range editor from the report window and compares the rows it leaves in
// evdConfigIntervalo. SetUp stores a known set and keeps a snapshot of it. abreFaixas then walks
// the window to the ranges link and hands the open dialog to a test's callback, which types,
// confirms or cancels. After the dialog closes, the tests read the table again, or run the SQL
// built from it by GetSQLIntervalos to see which class a cycle falls into.
class FaixasCicloRelManejo : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        // three bounded classes and the open one
        GravaFaixas(r.Conexao(), QStringLiteral("CCO"), {1, 3, 6}, 0, {});
        antes = faixas();
    }
    // One string per row, such as "1:0-5:Abaixo de 05". The fixed order by code lets whole sets be
    // compared as lists, and TRIM keeps column padding out of the text.
    QStringList faixas() {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT cdIntervalo, nuInicial, nuFinal, TRIM(descricao) FROM evdConfigIntervalo "
                                                         "WHERE tipo = 'CCO' ORDER BY cdIntervalo"));
        QStringList l;
        while (q.next())
            l << QStringLiteral("%1:%2-%3:%4").arg(q.value(0).toInt()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()).arg(q.value(3).toString());
        return l;
    }
    // The performance report grouped by cycle, and its ranges link pressed.
    bool abreFaixas(const std::function<void(TfvdConfigIntervalos&)>& usa) {
        TfmrRelManejo& f = abre();
        f.btReproducao->click();
        f.SelecionaItem(13);
        ProcessaJanelaRelManejo();
        // The buttons are clicked, not set by index, so the window reacts as it does to a user;
        // lbFaixas must be showing before its link is followed.
        f.rgTipoRelatorioDesempRep->Botoes().at(1)->click();
        f.rgGrupoDesempenho->Botoes().at(1)->click();
        ProcessaJanelaRelManejo();
        EXPECT_TRUE(f.lbFaixas->isVisible());
        return AoMostrar<TfvdConfigIntervalos>([&] { emit f.lbFaixas->linkActivated(QStringLiteral("#")); }, usa);
    }
    // isVisible also depends on the parents being shown, so the count means something only while
    // the dialog is open.
    static int linhasVisiveis(const TfvdConfigIntervalos& d) {
        int n = 0;
        for (const QLabel* l : d.lbLinhas) n += l->isVisible() ? 1 : 0;
        return n;
    }
    QStringList antes;
};

TEST_F(FaixasCicloRelManejo, AbreNoConjuntoGravadoEGravaOsNovosFinais) {
    const bool abriu = abreFaixas([&](TfvdConfigIntervalos& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fvdConfigIntervalos"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Configuração das Faixas"));
        // The slider counts the bounded classes, 3 here, while 4 rows show because the open class
        // has its own. That one starts at 7, one past the last end of 6.
        EXPECT_EQ(d.TrackBar1->value(), 3);
        EXPECT_EQ(linhasVisiveis(d), 4);
        EXPECT_EQ(d.moFaixaFinal.at(2)->GetValor(), 6);
        EXPECT_EQ(d.moFaixaInicial.last()->GetValor(), 7);
        d.moFaixaFinal.at(0)->SetValor(5);
        d.moFaixaFinal.at(1)->SetValor(10);
        d.moFaixaFinal.at(2)->SetValor(20);
        d.btConfirmar->click();
    });
    ASSERT_TRUE(abriu);
    // Only the ends 5, 10 and 20 were typed; each later start is the previous end plus one. The
    // open class is stored under code 6, not 4, and ends at 1000.
    EXPECT_EQ(faixas(), (QStringList{"1:0-5:Abaixo de 05", "2:6-10:De 06 a 10", "3:11-20:De 11 a 20", "6:21-1000:Acima de 21"}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(FaixasCicloRelManejo, FinalIgualAoAnteriorRecusadoECancelarNaoMudaNada) {
    const bool abriu = abreFaixas([&](TfvdConfigIntervalos& d) {
        // The first class already ends at 1, so an end of 1 for the second is refused: equal is
        // not enough.
        d.moFaixaFinal.at(1)->SetValor(1);
        d.btConfirmar->click();
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("A Ciclo deve ser superior a Ciclo final da faixa anterior (01)")});
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        // Leaves a changed class count pending as well as a changed end, so Cancelar has both to
        // drop.
        d.TrackBar1->setValue(1);
        d.btCancelar->click();
    });
    ASSERT_TRUE(abriu);
    EXPECT_EQ(faixas(), antes);
}

// The classes the report groups cycles by, from the set the editor wrote.
struct CasoCiclo {
    const char* nome;
    int ciclo;
    const char* classe;
};
// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const CasoCiclo& c, std::ostream* os) { *os << c.nome; }

class ClassesDeCiclo : public FaixasCicloRelManejo, public ::testing::WithParamInterface<CasoCiclo> {};

TEST_P(ClassesDeCiclo, GrupoDoCicloPeloConjuntoGravado) {
    ASSERT_TRUE(abreFaixas([&](TfvdConfigIntervalos& d) {
        d.moFaixaFinal.at(0)->SetValor(5);
        d.moFaixaFinal.at(1)->SetValor(10);
        d.moFaixaFinal.at(2)->SetValor(20);
        d.btConfirmar->click();
    }));
    QString codigo, rotulo;
    ListaSQL::GetSQLIntervalos(r.Conexao(), QStringLiteral("CCO"), QStringLiteral("9999"), QStringLiteral("Não identificado"), codigo, rotulo,
                               QStringLiteral("X.ciclo"));
    // RDB$DATABASE holds a single row, so the query gives one result and the database itself
    // evaluates the class expressions over the literal cycle.
    QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT ") + codigo + QStringLiteral(", ") + rotulo +
                                      QStringLiteral(" FROM (SELECT %1 AS ciclo FROM RDB$DATABASE) X").arg(GetParam().ciclo));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString().trimmed(), QString::fromUtf8(GetParam().classe));
    if (QString::fromUtf8(GetParam().classe) == QStringLiteral("Não identificado")) EXPECT_EQ(q.value(0).toInt(), 9999);
}

// The values sit on the edges: 5 closes the first class and 6 opens the second, 21 opens the last,
// and 1001 is just past its stored end of 1000.
INSTANTIATE_TEST_SUITE_P(RelManejo, ClassesDeCiclo,
                         ::testing::Values(CasoCiclo{"Primeiro", 1, "Abaixo de 05"}, CasoCiclo{"FimDaPrimeira", 5, "Abaixo de 05"},
                                           CasoCiclo{"InicioDaSegunda", 6, "De 06 a 10"}, CasoCiclo{"Terceira", 15, "De 11 a 20"},
                                           CasoCiclo{"Aberta", 21, "Acima de 21"}, CasoCiclo{"ForaDeTodas", 1001, "Não identificado"}),
                         [](const ::testing::TestParamInfo<CasoCiclo>& i) { return NomeCaso(i.param.nome); });

}  // namespace
