"""PyVISA with its pure-Python backend, a client written elsewhere, against sweepdemo-cli serve
on the simulator over loopback.

Usage: pyvisa_client_test.py SWEEPDEMO_CLI
"""
import os
import re
import statistics
import subprocess
import sys
import unittest

try:
    import pyvisa
except ImportError:
    print("pyvisa is not installed (Debian: python3-pyvisa-py): skipped")
    sys.exit(77)

CLI = None


class PyVisaClient(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        env = dict(os.environ, XEMBA_SIM_INIT_TIME_S="0")
        cls.server = subprocess.Popen([CLI, "serve", "--listen", "127.0.0.1:0"],
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, env=env, text=True)
        port = None
        for line in cls.server.stderr:
            found = re.fullmatch(r"listening on 127\.0\.0\.1:(\d+)\n", line)
            if found:
                port = int(found.group(1))
                break
        if port is None:
            cls.server.kill()
            raise RuntimeError("the server ended before it listened")
        cls.manager = pyvisa.ResourceManager("@py")
        cls.analyzer = cls.manager.open_resource(
            f"TCPIP::127.0.0.1::{port}::SOCKET", read_termination="\n",
            write_termination="\n", timeout=60000)

    @classmethod
    def tearDownClass(cls):
        cls.analyzer.close()
        cls.manager.close()
        cls.server.terminate()
        status = cls.server.wait(60)
        cls.server.stderr.close()
        if status != 0:
            raise RuntimeError(f"the server ended with status {status}")

    def setUp(self):
        self.analyzer.write("*RST;*CLS")

    def test_identity_names_the_simulator(self):
        fields = self.analyzer.query("*IDN?").split(",")
        self.assertEqual(4, len(fields))
        self.assertEqual("SIMULATED", fields[2])

    def test_ascii_and_binary_traces_in_both_byte_orders_are_the_same_trace(self):
        a = self.analyzer
        ascii_trace = a.query_ascii_values("TRAC? TRACE1")
        a.write("FORM REAL,32;BORD NORM")
        big = a.query_binary_values("TRAC? TRACE1", datatype="f", is_big_endian=True)
        a.write("FORM:BORD SWAP")
        little = a.query_binary_values("TRAC? TRACE1", datatype="f", is_big_endian=False)
        a.write("FORM REAL,64")
        doubles = a.query_binary_values("TRAC? TRACE1", datatype="d", is_big_endian=False)
        self.assertGreater(len(ascii_trace), 100)
        self.assertEqual(big, little)
        self.assertEqual(ascii_trace, doubles)
        self.assertEqual(len(ascii_trace), len(big))
        for level, single in zip(ascii_trace, big):
            self.assertAlmostEqual(level, single, delta=abs(level) * 1e-6)

    def test_the_axis_from_start_stop_and_points_is_the_traces_and_the_marker_sits_on_the_peak(self):
        a = self.analyzer
        a.write("FREQ:STAR 314.9 MHZ;STOP 315.1 MHZ")
        start = float(a.query("FREQ:STAR?"))
        stop = float(a.query("FREQ:STOP?"))
        points = int(a.query("SWE:POIN?"))
        trace = a.query_ascii_values("TRAC?")
        self.assertEqual((314.9e6, 315.1e6), (start, stop))
        self.assertEqual(points, len(trace))
        axis = [start + k * (stop - start) / (points - 1) for k in range(points)]
        peak = max(range(points), key=lambda k: trace[k])
        a.write("CALC:MARK1:MAX")
        self.assertAlmostEqual(axis[peak], float(a.query("CALC:MARK1:X?")), delta=1e-3)
        self.assertEqual(trace[peak], float(a.query("CALC:MARK1:Y?")))
        # The simulator's test signal lies at the center.
        self.assertLess(abs(axis[peak] - 315e6), 2 * (stop - start) / (points - 1))
        self.assertEqual('0,"No error"', a.query("SYST:ERR?"))

    def test_the_error_queue_gives_the_standard_codes(self):
        a = self.analyzer
        for message, code in [("FOO:BAR", -113), ("FREQ:CENT", -109), ("FREQ:CENT 1 XYZ", -131),
                              ("FREQ:CENT ON", -104), ("FREQ:SPAN 2 MHZ", -222),
                              ("*IDN? 1", -108), (";", -102)]:
            a.write(message)
            error = a.query("SYST:ERR?")
            self.assertTrue(error.startswith(f"{code},"), f"{message}: {error}")
            self.assertEqual('0,"No error"', a.query("SYST:ERR?"))
        self.assertEqual("100000", a.query("FREQ:SPAN?"))

    def test_the_generators_level_sets_how_deep_the_device_is_measured(self):
        # Below 150 MHz the upper mixer band leaves the device's stopband in the noise, where the
        # reading follows the generator's output.
        a = self.analyzer
        below_the_band = {}
        for level in (-10, -70):
            a.write(f"SOUR:POW {level} DBM")
            self.assertEqual(str(-level), a.query("SOUR:POW:ATT?"))
            a.write("TGEN:THRU")
            a.write("TGEN:DUT")
            response = a.query_ascii_values("TGEN:DATA?")
            self.assertEqual(999, len(response))
            below_the_band[level] = statistics.median(response[:149])
        self.assertLess(below_the_band[-10], below_the_band[-70] - 10.0)
        self.assertEqual('0,"No error"', a.query("SYST:ERR?"))


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
