#pragma once
// Another farm of the database made current for one step (a purchase written on the farm
// that bought, a lookup of that farm's lots): the current farm (and with it the farm
// condition every statement adds), its production system, the farms a report left out of the consolidated view, its hospital setting and its consumption by purchase (pharmacy and material store) are
// switched, and put back when the scope ends, by an error as well.
#include "core/app/GlobaisGranja.h"
#include "core/app/GranjasExcluidas.h"

class TEscopoGranja {
public:
    TEscopoGranja()
        : m_empresa(ContextoGranja.cdEmpresa), m_sps(ContextoGranja.flSPS), m_hospital(ContextoGranja.flHospital),
          m_consumoVacina(ContextoGranja.flConsumoVacinaPelaCompra),
          m_consumoMaterial(ContextoGranja.flConsumoMaterialPelaCompra), m_excluidas(GranjasExcluidasConsolidado()) {}
    ~TEscopoGranja() {
        ContextoGranja.cdEmpresa = m_empresa;
        ContextoGranja.flSPS = m_sps;
        ContextoGranja.flHospital = m_hospital;
        ContextoGranja.flConsumoVacinaPelaCompra = m_consumoVacina;
        ContextoGranja.flConsumoMaterialPelaCompra = m_consumoMaterial;
        GranjasExcluidasConsolidado() = m_excluidas;
    }
    TEscopoGranja(const TEscopoGranja&) = delete;
    TEscopoGranja& operator=(const TEscopoGranja&) = delete;

    void Troca(const QString& cdEmpresa, const QString& flSPS) {
        DefineEmpresaGlobais(ContextoGranja, cdEmpresa);
        ContextoGranja.flSPS = flSPS;
    }
    void DefineHospital(const QString& flHospital) { ContextoGranja.flHospital = flHospital; }
    // The pharmacy's consumption by purchase of the farm made current.
    void DefineConsumoVacinaPelaCompra(bool consome) { ContextoGranja.flConsumoVacinaPelaCompra = consome; }
    // The material store's consumption by purchase of the farm made current.
    void DefineConsumoMaterialPelaCompra(bool consome) { ContextoGranja.flConsumoMaterialPelaCompra = consome; }
    // The farm as it was when the scope began.
    const QString& EmpresaAnterior() const { return m_empresa; }

private:
    QString m_empresa, m_sps, m_hospital;
    bool m_consumoVacina, m_consumoMaterial;
    QList<int> m_excluidas;  // the consolidated view's farms left out by a report
};
