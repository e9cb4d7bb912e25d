/*
 * SetUp sets aside the global farm settings and four application values, then gives each test the
 * same start: fresh settings, system 10, farm 1, Firebird and calendar G. TearDown writes the
 * copies back, so what a test changes in ContextoGranja or vdAplicacao does not reach the next
 * one. A derived fixture that overrides SetUp must call this one, or TearDown would put back
 * values that were never saved.
 */
#pragma once
// Farm settings and application state for the herd helper tests, put back after each test.
#include "core/app/vdAplicacao.h"
#include "core/herd/GranjaRebanho.h"
#include "core/text/Mensagem.h"

#include <gtest/gtest.h>

class TesteRebanho : public ::testing::Test {
protected:
    void SetUp() override {
        m_granja = ContextoGranja;
        m_sistema = vdAplicacao.GetSistema();
        m_empresa = vdAplicacao.GetEmpresa();
        m_tipo = vdAplicacao.GetvdDBType();
        m_calendario = vdAplicacao.TipoCalendario();
        ContextoGranja = TGlobaisGranja();
        ContextoGranja.flSPS.clear();  // no production system unless a test names one
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    }
    void TearDown() override {
        // A test's reply handler may capture its local variables by reference, and those are gone
        // once the body ends, so the handler is removed here.
        DefineRespostaMensagens(nullptr);
        ContextoGranja = m_granja;
        vdAplicacao.SetSistema(m_sistema);
        vdAplicacao.SetEmpresa(m_empresa);
        vdAplicacao.SeTvdDBType(m_tipo);
        vdAplicacao.SetTipoCalendario(m_calendario);
    }
    // The farm's phases as "S"/"N" flags.
    static void Fases(bool rep, bool mat, bool pc, bool c, bool rc, bool t, const QString& sps = {}) {
        auto f = [](bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); };
        auto& g = ContextoGranja;
        g.flReproducao = f(rep);
        g.flMaternidade = f(mat);
        g.flPreCreche = f(pc);
        g.flCreche = f(c);
        g.flRecria = f(rc);
        g.flTerminacao = f(t);
        g.flSPS = sps;
    }

private:
    TGlobaisGranja m_granja;
    QString m_sistema, m_empresa;
    TvdDBType m_tipo{};
    QChar m_calendario;
};
