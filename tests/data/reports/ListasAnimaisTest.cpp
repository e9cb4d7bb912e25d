// The gilt lists over gilts written here with ages counted from today: the anoestrus list,
// the registered heats and the worksheet group filled with every gilt.
#include "TesteRelatoriosBase.h"
#include "data/reports/mrSQLListasAnimais.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TL = TmrSQLListasAnimais;
const QDate hoje = QDate::currentDate();

class ListasAnimais : public TTesteRelatorios {
protected:
    void SetUp() override {
        TTesteRelatorios::SetUp();
        EscolheGranja(QStringLiteral("1"));
        // the fixture's animals are culled here: the lists show only the gilts written below
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D'"));
    }
    // An active empty gilt of farm 1, `idade` days old, with her row of the sow summary table.
    int marra(const QString& id, int idade) {
        const int m = r.InsereMatriz(id, hoje.addDays(-30));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2")
                      .arg(hoje.addDays(-idade).toString(Qt::ISODate))
                      .arg(m));
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, flUltimaOperacao) VALUES (%1, 'D') MATCHING (cdMatriz)")
                      .arg(m));
        return m;
    }
    void cio(int m, const QDate& data, const QString& numero) {
        const int o = r.InsereOcorrencia(m, 5, data);
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET CioMarra = %1 WHERE cdOcorrencia = %2").arg(numero).arg(o));
    }
    QStringList coluna(const QString& nome) {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next()) v << q.FieldByName(nome).AsString().trimmed();
        return v;
    }
};

TEST_F(ListasAnimais, CicloComMarrasListaAsMatrizesDoCicloETodasAsMarras) {
    marra(QStringLiteral("L0"), 250);
    for (const auto& [id, ciclos] : {std::pair{"L1", 1}, std::pair{"L2", 2}, std::pair{"L3", 2}}) {
        const int m = marra(QString::fromLatin1(id), 600);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, flEstadoReprodutivo = 'G' WHERE cdMatriz = %2").arg(ciclos).arg(m));
    }
    TL::RetornaListaMatrizes(q, QStringLiteral("2"), QString(), QString(), QStringLiteral("S"), QStringLiteral("N"), 10, QString());
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"L0", "L2", "L3"}));
    EXPECT_EQ(coluna(QStringLiteral("nmEstadoReprodutivo")), QStringList({"Vazia", "Gestante", "Gestante"}));
    TL::RetornaListaMatrizes(q, QString(), QString(), QString(), QStringLiteral("N"), QStringLiteral("N"), 0, QString());
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"L1", "L2", "L3"}));
}

TEST_F(ListasAnimais, AnestroUmaLinhaPorMarraSemCioComAUltimaOcorrencia) {
    const int a = marra(QStringLiteral("A1"), 260);
    marra(QStringLiteral("A2"), 250);
    const int comCio = marra(QStringLiteral("A3"), 270);
    marra(QStringLiteral("A4"), 100);  // younger than the anoestrus age
    // two occurrences of other kinds must not repeat the gilt
    r.InsereOcorrencia(a, 3, hoje.addDays(-20));
    r.InsereOcorrencia(a, 4, hoje.addDays(-10));
    r.InsereOcorrencia(comCio, 3, hoje.addDays(-5));
    cio(comCio, hoje.addDays(-40), QStringLiteral("NULL"));

    TL::RetornaMarrasEmAnestro(q, 200, 0, 230, QString(), 1);
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"A1", "A2"}));  // the oldest first
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("dtOcorrencia")).Value().toDate(), hoje.addDays(-10));
    EXPECT_EQ(q.FieldByName(QStringLiteral("Idade")).AsInteger(), 260);
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 60);  // past the covering age: age - anoestrus age
    EXPECT_EQ(q.FieldByName(QStringLiteral("Prev1Cobertura")).Value().toDate(), hoje.addDays(-260 + 230));
    q.Next();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("dtOcorrencia")).Value().isNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 50);

    // the maximum age and the covering age bound what is counted
    TL::RetornaMarrasEmAnestro(q, 200, 255, 255, QString(), 0);
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"A2"}));
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("Dias")).AsInteger(), 0);
}

TEST_F(ListasAnimais, CioSemNumeroEhPrimeiroNoFiltroMasLegendadoAcimaDoSexto) {
    const int m = marra(QStringLiteral("C1"), 240);
    cio(m, hoje.addDays(-30), QStringLiteral("NULL"));
    cio(m, hoje.addDays(-9), QStringLiteral("2"));
    const int outra = marra(QStringLiteral("C2"), 300);
    cio(outra, hoje.addDays(-3), QStringLiteral("1"));

    TL::RetornaCiosMarras(q, QStringLiteral("1"), 0, 0, QDate(), QDate());
    std::map<QString, QString> legenda;
    std::map<QString, QDate> previsao;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.FieldByName(QStringLiteral("Matriz")).AsString().trimmed();
        if (!id.startsWith(QLatin1Char('C'))) continue;  // the fixture's gilt heat of any situation
        legenda[id] = q.FieldByName(QStringLiteral("CioPrevisto")).AsString().trimmed();
        previsao[id] = q.FieldByName(QStringLiteral("DataPrevisao")).Value().toDate();
    }
    ASSERT_EQ(legenda.size(), 2u);
    EXPECT_EQ(legenda["C1"], QStringLiteral("Acima do Sexto"));
    EXPECT_EQ(previsao["C1"], hoje.addDays(-30));  // no number: the entry date
    EXPECT_EQ(legenda["C2"], QStringLiteral("Primeiro"));
    EXPECT_EQ(previsao["C2"], hoje.addDays(-3 + 21));

    // the second heat, by its age at the heat (240 - 9 = 231 days) and its dates
    TL::RetornaCiosMarras(q, QStringLiteral("2"), 231, 231, hoje.addDays(-9), hoje.addDays(-9));
    EXPECT_EQ(coluna(QStringLiteral("CioPrevisto")), QStringList({"Segundo"}));
    TL::RetornaCiosMarras(q, QString(), 232, 0, hoje.addDays(-60), QDate());
    EXPECT_EQ(coluna(QStringLiteral("Matriz")), QStringList({"C2"}));
}

TEST_F(ListasAnimais, MoverTodasAsMarrasDuasVezesIncluiCadaUmaUmaVez) {
    const int ja = marra(QStringLiteral("G1"), 300);
    const int nova = marra(QStringLiteral("G2"), 280);
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Marra, Ordem) VALUES (%1, 1, 'G1', 1)").arg(ja));

    TL::InsereMarrasGrupoFormulario(q);
    TL::InsereMarrasGrupoFormulario(q);
    Abre(QStringLiteral("SELECT cdMarra, Marra, Ordem FROM emrGrupoFormularioMarra ORDER BY Ordem"));
    EXPECT_EQ(coluna(QStringLiteral("cdMarra")), QStringList({QString::number(ja), QString::number(nova)}));
    EXPECT_EQ(coluna(QStringLiteral("Marra")), QStringList({"G1", "G2"}));
    EXPECT_EQ(coluna(QStringLiteral("Ordem")), QStringList({"1", "9999999"}));
}

}  // namespace
