#!/usr/bin/env python3
"""Writes the templates of the pending financial items report (by date, and grouped by kind)
into share/reports. Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, calculo, campo, grava, rotulo


def linha(nome, topo):
    return comum.linha(nome, 0, topo, 190)


def modelo(nome, agrupado):
    cabecalho = [
        *comum.titulo("Pendências Financeiras", 130, esq=30),
        linha("lnCabecalho", 19),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
    ]
    detalhe = [campo("Data", "Data", 2, 0, 18, formato="dd/MM/yyyy")]
    if agrupado:
        cabecalho += [rotulo("lbIdentificacao", "Identificação", 22, 21, 80, fonte=NEGRITO),
                      rotulo("lbPendencia", "Pendência", 104, 21, 84, fonte=NEGRITO)]
        detalhe += [campo("Identificacao", "Identificacao", 22, 0, 80), campo("Pendencia", "Pendencia", 104, 0, 84)]
    else:
        cabecalho += [rotulo("lbTipo", "Tipo de pendência", 22, 21, 50, fonte=NEGRITO),
                      rotulo("lbIdentificacao", "Identificação", 74, 21, 60, fonte=NEGRITO),
                      rotulo("lbPendencia", "Pendência", 136, 21, 52, fonte=NEGRITO)]
        detalhe += [campo("TipoPendencia", "TipoPendencia", 22, 0, 50), campo("Identificacao", "Identificacao", 74, 0, 60),
                    campo("Pendencia", "Pendencia", 136, 0, 52)]
    cabecalho.append(linha("lnColunas", 27))
    m = {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [],
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 29, "componentes": cabecalho},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": detalhe},
                   "sumario": {"nome": "BandaSumario", "altura": 7, "componentes": [
                       linha("lnSumario", 0.5),
                       rotulo("lbTotal", "Total de pendências:", 100, 1.5, 60, fonte=NEGRITO, alinhamento="direita"),
                       calculo("Total", "Codigo", 162, 1.5, 26, funcao="contagem", formato="#,##0", fonte=NEGRITO,
                               alinhamento="direita")]}},
    }
    if agrupado:
        m["grupos"].append({
            "nome": "grupoPendencia", "campo": "Opcao", "novaPagina": False, "repeteCabecalho": True,
            "cabecalho": {"nome": "BandaCabecalhoPendencia", "altura": 7, "componentes": [
                campo("TipoPendencia2", "TipoPendencia2", 2, 1, 120, fonte=NEGRITO)]},
            "rodape": {"nome": "BandaRodapePendencia", "altura": 3, "componentes": []},
        })
    return m


grava("mrPendenciasFinanceiras.rtm", modelo("Pendências Financeiras", False))
grava("mrPendenciasFinanceirasGroupPendencia.rtm", modelo("Pendências Financeiras por tipo", True))
