/*
 * Gives the feed-mill tests a base class that configures the module before each test and offers
 * short helpers that write compositions and stock entries as plain SQL. The guard member reads the
 * globals while the fixture object is being built, SetUp then lets ConfiguraModulo change them,
 * and the guard's destructor writes the old values back when the object goes. Helpers share the
 * query and the connection of the base fixture, so a result left open in the query is lost at the
 * next helper or listing that uses it.
 */
#pragma once
// The feed-mill fixture (FabricaTeste: R1 PRONTA, R2 FABRICADA, ingredient MILHO, nucleus
// NUCLEO A) with the module configured as the program does it, each product's opening-stock
// entry on farm 1, and the module's globals put back after every test.
#include "data/herd/FabricaRacaoTeste.h"

#include "core/app/ListasMapeamento.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/FabricaRacao.h"

#include <QObject>

// The module's globals as a fresh run has them, put back on destruction.
class TGuardaModuloFabrica {
public:
    // Copies the nine names and the two flags by value, so later changes to the globals don't
    // reach the saved ones. The order of the list is fixed by the destructor.
    TGuardaModuloFabrica()
        : m_tabelas{TabelaRacao, TabelaLancamentoIngrediente, TabelaLancamentoRacao, TabelaConsumoRacao, TabelaLancamentoNucleo,
                    TabelaIngrediente, CampoIngrediente, fabTabelaFuncionario, fabTabelaEmpresa},
          m_criado(fabSQLFirebirdCriado),
          m_listas(ListasMapeamentoCriadas()) {}
    ~TGuardaModuloFabrica() {
        // The values go back by index, so these pointers must stand in the order of the
        // constructor's list. A tenth global needs a place in both lists and a higher loop limit.
        QString* g[] = {&TabelaRacao,       &TabelaLancamentoIngrediente, &TabelaLancamentoRacao, &TabelaConsumoRacao, &TabelaLancamentoNucleo,
                        &TabelaIngrediente, &CampoIngrediente,            &fabTabelaFuncionario,  &fabTabelaEmpresa};
        for (int i = 0; i < 9; ++i) *g[i] = m_tabelas[i];
        fabSQLFirebirdCriado = m_criado;
        DefineListasMapeamentoCriadas(m_listas);
        using namespace MensagensFabrica;
// The message texts are not saved like the names above: the include expands this macro, which
// empties each variable it lists.
#define MSG(v, k, t) v.clear();
#include "data/feedmill/MensagensFabrica.inc"
#undef MSG
    }

private:
    QStringList m_tabelas;
    bool m_criado;
    bool m_listas;
};

class TTesteFabricaRacao : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        QString lancamentos, relatorios;
        // Both strings are only there to receive what the call hands out; the tests want its
        // effect on the module's globals.
        fmrFabricaRacao.ConfiguraModulo(lancamentos, relatorios);
        // Each %1 takes the product name, so Racao reads efabRacao and writes efabLancamentoRacao
        // with the matching key, sequence and quantity columns. The quantity is 0, so the entry is
        // present without adding stock.
        for (const char* t : {"Ingrediente", "Nucleo", "Racao"})
            r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1) "
                                     "SELECT GEN_ID(SEQ_efabLancamento%1, 1), 1, cd%1, '1900-01-01', 'S', 0 FROM efab%1")
                          .arg(QLatin1String(t)));
    }

    // A composition with its lines {ingredient or 0, nucleus or 0, quantity}.
    struct TLinhaFormula {
        int ingrediente, nucleo;
        double quantidade;
    };
    // Writes the head first and then its lines, which carry the head's code. A 0 for ingredient or
    // nucleus becomes NULL, so a line {1, 0, 600} names ingredient 1 and no nucleus.
    void composicaoRacao(int codigo, int racao, const QString& data, double peso, const QList<TLinhaFormula>& linhas) {
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoRacao (cdComposicaoRacao, cdRacao, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (%1, %2, '%3', %4, 1)")
                      .arg(codigo)
                      .arg(racao)
                      .arg(data)
                      .arg(NumeroSQL(peso, 5)));
        for (const TLinhaFormula& l : linhas)
            r.Executa(QStringLiteral("INSERT INTO efabFormulaRacao (cdFormulaRacao, cdComposicaoRacao, cdIngrediente, cdNucleo, qtFormula) "
                                     "VALUES (%1, %2, %3, %4, %5)")
                          .arg(++m_formula)
                          .arg(codigo)
                          .arg(l.ingrediente ? QString::number(l.ingrediente) : QStringLiteral("NULL"))
                          .arg(l.nucleo ? QString::number(l.nucleo) : QStringLiteral("NULL"))
                          .arg(NumeroSQL(l.quantidade, 5)));
    }
    // An ingredient entry of farm 1 written by hand; answers its code.
    int lancaIngrediente(int ingrediente, const QDate& data, const QString& tipo, double quantidade, double unitario = -1) {
        // The code is the greatest one plus one, and a negative unit price is written as NULL,
        // while 0 stays a real price.
        const int codigo =
            int(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("cdLancamentoIngrediente")) + 1);
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente, vlUnitario) VALUES (%1, 1, %2, %3, '%4', %5, %6)")
                      .arg(codigo)
                      .arg(ingrediente)
                      .arg(mrSQLFirebird.getFormatedDate(data))
                      .arg(tipo)
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(unitario >= 0 ? NumeroSQL(unitario, 5) : QStringLiteral("NULL")));
        return codigo;
    }
    // The quantity is stored with the sign it is given, so the caller passes a sale as a negative
    // number.
    void lancaNucleo(int nucleo, const QDate& data, const QString& tipo, double quantidade, double unitario) {
        const int codigo = int(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo")) + 1);
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, "
                                 "flTipoLancamento, qtNucleo, vlUnitario) VALUES (%1, 1, %2, %3, '%4', %5, %6)")
                      .arg(codigo)
                      .arg(nucleo)
                      .arg(mrSQLFirebird.getFormatedDate(data))
                      .arg(tipo)
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(NumeroSQL(unitario, 5)));
    }
    // A new production code, as the production form takes it.
    QString novaProducao() {
        // Nothing is reserved: two calls with no insert between them answer the same code.
        return QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoRacao"), QStringLiteral("cdLancamentoRacao")) + 1);
    }
    // Upper case lets a test look for a column without minding how the query spells it.
    QStringList colunas(const TvdQuery& c) const {
        QStringList l;
        for (const QString& n : c.FieldNames()) l << n.toUpper();
        return l;
    }

    // Being a member, it is built before SetUp runs and so sees the globals before ConfiguraModulo
    // touches them.
    TGuardaModuloFabrica guarda;
    // Must stay declared before qDono, which is given its address: members are built in this order
    // and destroyed in reverse.
    QObject dono;
    // a query with an owner: the look-up builders open only those
    TvdQuery qDono{&r.Conexao(), &dono};

private:
    // Raised before use, so the first formula line gets code 101.
    int m_formula = 100;
};
