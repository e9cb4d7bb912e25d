// Room control switched off and on for farm 1 of the herd fixture: what is removed stays on
// farm 1, and the default rooms are numbered after the farm's rooms and handed to its lots,
// sows, coverings and weanings.
#include "TesteRebanhoBase.h"

#include "core/db/vdConnection.h"

#include <QSqlQuery>

namespace {

// Farm 1 is the farm under test, and farm 2 has a room, a lot and a movement of its own that must
// come through unchanged. Checks read the tables through valor and salas, apart from the query q
// that is handed to the code under test.
class Localizacoes : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        // farm 1 (phases 1, 2, 4 and 6): one room per phase; farm 2 a nursery room
        r.InsereSala(9101, 1);
        r.InsereSala(9102, 2);
        r.InsereSala(9104, 4);
        r.InsereSala(9106, 6);
        r.InsereSala(9204, 4, 2);
        r.InsereLote(950, QStringLiteral("4"));
        r.InsereLote(951, QStringLiteral("4"), {}, 2);
        // Three movements with different fates when the lot rooms are removed: the entry stays but
        // loses its room, the type S transfer is deleted, and the one of farm 2 is left as it was.
        entrada = grava({.lote = 950, .fase = 4, .tipo = QStringLiteral("C"), .data = QDate(2024, 8, 1), .quantidade = 30, .sala = 9104});
        transferencia = grava({.lote = 950, .fase = 4, .tipo = QStringLiteral("S"), .data = QDate(2024, 8, 5), .quantidade = -5, .sala = 9104});
        outraGranja = grava({.lote = 951, .fase = 4, .tipo = QStringLiteral("S"), .data = QDate(2024, 8, 5), .quantidade = -5,
                             .sala = 9204, .empresa = 2});
        // M2 is lactating in the maternity room, while M3 is gestating in the reproduction room
        // together with her covering. Removing the sow rooms must touch M3 and spare M2.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L', cdSala = 9102 WHERE cdMatriz = %1").arg(r.M2));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'G', cdSala = 9101 WHERE cdMatriz = %1").arg(r.M3));
        r.Executa(QStringLiteral("UPDATE emrCobertura SET cdSala = 9101 WHERE cdCobertura = %1").arg(r.CobM3));
    }
    // Returns the first column of the first row, or a marker when there is no row. A null comes
    // back as empty text, so queries that expect a cleared room use COALESCE to -1 to make it
    // explicit.
    QString valor(const QString& sql) {
        QSqlQuery c = r.Conexao().Executa(sql);
        return c.next() ? c.value(0).toString().trimmed() : QStringLiteral("<nenhum>");
    }
    // Gives one text per room, as number, name and phase, in number order, so that a whole farm
    // can be compared at once. Codes of zero or below are left out.
    QStringList salas(int empresa) {
        QStringList l;
        QSqlQuery c = r.Conexao().Executa(QStringLiteral("SELECT nuSala, nmSala, cdFase FROM emrSala WHERE cdSala > 0 AND cdEmpresa = %1 "
                                                         "ORDER BY nuSala").arg(empresa));
        while (c.next()) l << c.value(0).toString() + QLatin1Char(' ') + c.value(1).toString().trimmed() + QLatin1Char(' ') + c.value(2).toString();
        return l;
    }
    int entrada = 0, transferencia = 0, outraGranja = 0;
};

TEST_F(Localizacoes, SemSalasDeLotesRemoveSoOsDadosDeLeitoesDaGranja) {
    // The first flag covers the rooms of lots and the second those of sows. With the first alone,
    // the rooms of phases 4 and 6 go and those of phases 1 and 2 stay.
    mrSQLFirebird.RemoveLocalizacoes(q, true, false);
    EXPECT_EQ(salas(1), (QStringList{QStringLiteral("9101 SALA 9101 1"), QStringLiteral("9102 SALA 9102 2")}));
    EXPECT_EQ(salas(2), QStringList{QStringLiteral("9204 SALA 9204 4")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(transferencia)), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdSalaLote, -1) FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(entrada)),
              QStringLiteral("-1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(outraGranja)), QStringLiteral("9204"));
    // the sows keep their rooms
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(r.M3)), QStringLiteral("9101"));
}

TEST_F(Localizacoes, SemSalasDeMatrizesAsLactantesFicamNaMaternidade) {
    mrSQLFirebird.RemoveLocalizacoes(q, false, true);
    // Of the sow rooms just the reproduction one goes. The maternity room stays because lactating
    // sows such as M2 still use it.
    EXPECT_EQ(salas(1), (QStringList{QStringLiteral("9102 SALA 9102 2"), QStringLiteral("9104 SALA 9104 4"), QStringLiteral("9106 SALA 9106 6")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(r.M2)), QStringLiteral("9102"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdSala, -1) FROM emrMatriz WHERE cdMatriz = %1").arg(r.M3)), QStringLiteral("-1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdSala, -1) FROM emrCobertura WHERE cdCobertura = %1").arg(r.CobM3)), QStringLiteral("-1"));
}

TEST_F(Localizacoes, SalasPadraoNumeradasDepoisDasDaGranjaEAtribuidas) {
    // Removal comes first, so 9102 is the one room left on farm 1 and numbering goes on from
    // there: 9103, 9104 and 9105 for phases 1, 4 and 6.
    mrSQLFirebird.RemoveLocalizacoes(q, true, true);
    mrSQLFirebird.CriaLocalizacoesPadrao(q, true, true);
    // phases 1, 4 and 6 in use; maternity never gets a default room
    EXPECT_EQ(salas(1), (QStringList{QStringLiteral("9102 SALA 9102 2"), QStringLiteral("9103 Reprodução 1"), QStringLiteral("9104 Creche 4"),
                                     QStringLiteral("9105 Terminacao 6")}));
    // The new rooms are looked up by name because other tables refer to cdSala, which need not
    // equal the number checked above.
    const QString creche = valor(QStringLiteral("SELECT cdSala FROM emrSala WHERE cdEmpresa = 1 AND nmSala = 'Creche'"));
    const QString reproducao = valor(QStringLiteral("SELECT cdSala FROM emrSala WHERE cdEmpresa = 1 AND nmSala = 'Reprodução'"));
    // This entry lost room 9104 in the removal and now gets the new nursery room, while the
    // movement of farm 2 keeps its own.
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(entrada)), creche);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(outraGranja)), QStringLiteral("9204"));
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(r.M3)), reproducao);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrCobertura WHERE cdCobertura = %1").arg(r.CobM3)), reproducao);
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(r.M2)), QStringLiteral("9102"));
}

TEST_F(Localizacoes, SalasDeMatrizesSemReproducaoDeixamMatrizesSemSala) {
    // With reproduction switched off, farm 1 has no phase for which a sow room could be made,
    // though sow rooms are asked for below.
    r.Executa(QStringLiteral("UPDATE emrEmpresa SET flReproducao = 'N' WHERE cdEmpresa = 1"));
    // The weaning is pointed at the reproduction room so that the test also covers the third table
    // whose reference is cleared, after sows and coverings.
    r.Executa(QStringLiteral("UPDATE emrDesmame SET cdSala = 9101 WHERE cdDesmame = %1").arg(r.DesmM1C1));
    // No removal runs before this call, so the four old rooms are still there and stay as they
    // are. Only the references to 9101 change.
    mrSQLFirebird.CriaLocalizacoesPadrao(q, false, true);
    // no sow room is created; the references to the old reproduction room are cleared
    EXPECT_EQ(salas(1), (QStringList{QStringLiteral("9101 SALA 9101 1"), QStringLiteral("9102 SALA 9102 2"), QStringLiteral("9104 SALA 9104 4"),
                                     QStringLiteral("9106 SALA 9106 6")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdSala, -1) FROM emrMatriz WHERE cdMatriz = %1").arg(r.M3)), QStringLiteral("-1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdSala, -1) FROM emrCobertura WHERE cdCobertura = %1").arg(r.CobM3)), QStringLiteral("-1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(cdSala, -1) FROM emrDesmame WHERE cdDesmame = %1").arg(r.DesmM1C1)), QStringLiteral("-1"));
    // the lactating sow keeps her farrowing room
    EXPECT_EQ(valor(QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = %1").arg(r.M2)), QStringLiteral("9102"));
}

TEST_F(Localizacoes, SemNadaPedidoNadaECriado) {
    // The list is taken before the call and compared afterwards, so the test depends on nothing
    // changing and not on which rooms the fixture has.
    const QStringList antes = salas(1);
    mrSQLFirebird.CriaLocalizacoesPadrao(q, false, false);
    EXPECT_EQ(salas(1), antes);
}

}  // namespace
