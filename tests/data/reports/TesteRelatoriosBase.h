#pragma once
// Common ground of the report query tests: the herd fixture with its two farms, the
// integrator, the days per year and the edition set per test and always put back, the
// farm chosen as the main window chooses it ("0": every farm), and a result read by column.
#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/vdAplicacao.h"
#include "data/herd/TesteRebanhoBase.h"

class TTesteRelatorios : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        m_diasPorAno = DiasPorAno();
        m_sistema = vdAplicacao.GetSistema();
    }
    void TearDown() override {
        DiasPorAno() = m_diasPorAno;
        vdAplicacao.SetSistema(m_sistema);
        TTesteRebanho::TearDown();  // the farm context, its integrator and the chosen farm
    }
    void Integradora(const QString& nome) { ContextoGranja.nmIntegradora = nome; }
    // As the main window: the farm code in the application object, which keeps it in the farm context.
    void EscolheGranja(const QString& cdEmpresa) { vdAplicacao.SetEmpresa(cdEmpresa); }
    // Runs the statement and leaves the query on its first row.
    void Abre(const QString& sql) {
        q.Close();
        q.SQL().clear();
        q.SQL() << sql;
        q.Open();
    }
    QVariant Coluna(const QString& nome) { return q.FieldByName(nome).Value(); }
    // The weight at an age on the model growth curve a farm without its own reads (its weekly row
    // at or before the age).
    double PesoCurvaModelo(int dias) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT FIRST 1 Peso, Dias FROM emrTabelaCrescimento WHERE cdEmpresa = 0 AND Dias <= %1 ORDER BY Dias DESC").arg(dias);
        c.Open();
        const double semanal = c.Fields(0).AsFloat();
        const int linha = int(c.Fields(1).AsInteger());
        c.Close();
        // and the daily gains after the weekly row
        c.SQL().clear();
        c.SQL() << QStringLiteral("SELECT COALESCE(SUM(GPD), 0) FROM emrTabelaCrescimentoPorDia WHERE cdEmpresa = 0 AND Dias > %1 AND Dias <= %2")
                       .arg(linha)
                       .arg(dias);
        c.Open();
        return semanal + c.Fields(0).AsFloat();
    }
    // The weight of a lot weighed at its entry, at an age: its entry weight and the model curve's gain since.
    double PesoLoteModelo(double pesoEntrada, int idadeEntrada, int dias) { return pesoEntrada + PesoCurvaModelo(dias) - PesoCurvaModelo(idadeEntrada); }

private:
    double m_diasPorAno = 365.25;
    QString m_sistema;
};
