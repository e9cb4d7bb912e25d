#!/usr/bin/env python3
"""Writes the finance report templates (payables/receivables and cash book, shared and swine)
into share/reports. Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, VALOR, campo, grava, rotulo


def calculo(nome, col, esq, topo, larg, **extra):
    return comum.calculo(nome, col, esq, topo, larg, formato=VALOR, **extra)


def linha(nome, topo):
    return comum.linha(nome, 0, topo, 190)


def cabecalho(titulo, entidade, kg):
    comps = [
        *comum.titulo(titulo, 130, esq=30),
        linha("lnCabecalho", 19),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
        rotulo("lbOrigem", "Origem", 22, 21, 40, fonte=NEGRITO),
        rotulo("lbEntidade", entidade, 64, 21, 45, fonte=NEGRITO),
        rotulo("lbObs", "Observação", 111, 21, 28 if kg else 48, fonte=NEGRITO),
    ]
    if kg:
        comps.append(rotulo("pplbKgCabecalho", "Dívida (Kg)", 140, 21, 20, fonte=NEGRITO, alinhamento="direita",
                            aoImprimir="pplbKgCabecalhoPrint"))
    comps += [rotulo("lbValor", "Valor (R$)", 161, 21, 26, fonte=NEGRITO, alinhamento="direita"), linha("lnColunas", 27)]
    return {"nome": "BandaCabecalho", "altura": 29, "componentes": comps}


def detalhe(kg):
    comps = [
        campo("dtMovimento", "dtMovimento", 2, 0, 18, formato="dd/MM/yyyy"),
        campo("TipoMovimentacao", "TipoMovimentacao", 22, 0, 40, aoImprimir="eventoNotaPrint",
              aoClicar="eventoNotaDrawCommandClick"),
        campo("nmEntidade", "nmEntidade", 64, 0, 45),
        campo("Obs", "Obs", 111, 0, 28 if kg else 48),
    ]
    if kg:
        comps.append(campo("DividaKg", "DividaKg", 140, 0, 20, formato="#,##0.00", alinhamento="direita",
                           aoImprimir="eventoDividaEmKg"))
    comps.append(campo("vlMovimento", "vlMovimento", 161, 0, 26, formato="#,##0.00", alinhamento="direita",
                       aoObterTexto="eventoSemSinal"))
    if kg:
        comps.append(campo("lbFlagDividaKg", "flDividaKg", 187, 0, 3, aoObterTexto="lbFlagDividaKgGetText"))
    return {"nome": "BandaDetalhe", "altura": 5, "componentes": comps}


def contas(nome, kg):
    sumario = [
        linha("lnSumario", 0.5),
        campo("lbSubTotal", "TipoOperacao", 90, 1.5, 70, fonte=NEGRITO, alinhamento="direita", aoObterTexto="lbSubTotalGetText"),
        calculo("SomaTotal", "vlMovimento", 161, 1.5, 26, fonte=NEGRITO, alinhamento="direita", aoObterTexto="eventoSemSinal"),
    ]
    if kg:
        sumario.append(rotulo("pplbPrecoKg", "", 2, 8, 186, aoImprimir="pplbPrecoKgPrint", fonte={"italico": True}))
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [{
            "nome": "grupoSituacao", "campo": "flSituacao", "novaPagina": False, "repeteCabecalho": True,
            "cabecalho": {"nome": "BandaCabecalhoSituacao", "altura": 7, "componentes": [
                campo("lbSituacao", "flSituacao", 2, 1, 60, fonte=NEGRITO, aoObterTexto="lbSituacaoGetText")]},
            "rodape": {"nome": "BandaRodapeSituacao", "altura": 7, "componentes": [
                rotulo("lbTotal", "Total:", 120, 1, 40, fonte=NEGRITO, alinhamento="direita"),
                calculo("Total", "vlMovimento", 161, 1, 26, fonte=NEGRITO, alinhamento="direita", aoObterTexto="eventoSemSinal")]},
        }],
        "bandas": {"cabecalho": cabecalho("Contas a Pagar", "Fornecedor", kg), "detalhe": detalhe(kg),
                   "sumario": {"nome": "BandaSumario", "altura": 14 if kg else 8, "componentes": sumario}},
    }


def caixa(nome):
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [{
            "nome": "grupoOperacao", "campo": "TipoOperacao", "novaPagina": False, "repeteCabecalho": True,
            "cabecalho": {"nome": "BandaCabecalhoOperacao", "altura": 7, "componentes": [
                campo("lbTipoOperacao", "TipoOperacao", 2, 1, 60, fonte=NEGRITO)]},
            "rodape": {"nome": "BandaRodapeOperacao", "altura": 7, "componentes": [
                campo("lbSubTotal", "TipoOperacao", 90, 1, 70, fonte=NEGRITO, alinhamento="direita", aoObterTexto="lbSubTotalGetText"),
                calculo("TotalGrupo", "vlMovimento", 161, 1, 26, fonte=NEGRITO, alinhamento="direita", aoObterTexto="eventoSemSinal")]},
        }],
        "bandas": {"cabecalho": cabecalho("Movimento do Caixa", "Entidade", False), "detalhe": detalhe(False),
                   "sumario": {"nome": "ppSummaryBand15", "altura": 8, "aoImprimir": "ppSummaryBand15BeforePrint", "componentes": [
                       linha("lnSumario", 0.5),
                       rotulo("lbTotalGeral", "Saldo do período:", 90, 1.5, 70, fonte=NEGRITO, alinhamento="direita"),
                       calculo("TotalGeral", "vlMovimento", 161, 1.5, 26, fonte=NEGRITO, alinhamento="direita",
                               aoObterTexto="TotalGeralGetText")]}},
    }


grava("vdContasPagarReceber.rtm", contas("Contas a Pagar/Receber", False))
grava("mrContasPagarReceber.rtm", contas("Contas a Pagar/Receber", True))
grava("vdMovimentoCaixa.rtm", caixa("Movimento do Caixa"))
grava("mrMovimentoCaixa.rtm", caixa("Movimento do Caixa"))
